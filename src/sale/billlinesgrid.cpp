#include "billlinesgrid.h"
#include "linearithmetic.h"

#include "core/dates.h"
#include "core/numbers.h"

#include <QSqlRecord>

BillLinesGrid::BillLinesGrid(QWidget *parent) : FlexGrid(parent) { design(); }

void BillLinesGrid::design()
{
    setCols(ColumnCount);
    clearRows();
    setHeadings({"Bill Date", "Bill No.", "Party Name", "item Name", "Batch No.", "Expiry Date", "Qty.",
                 "Free Qty", "MRP", "Rate", "Amount", "Tax %", "Tax Amount", "AutoNo", "Net Amount"});
    const int widths[ColumnCount] = {900, 700, 1200, 3800, 1000, 1000, 900, 900, 900, 900, 1000, 900, 1000, 0, 1000};
    for (int c = 0; c < ColumnCount; ++c) setColWidth(c, widths[c]);
    for (int c : {ColQty, ColFree, ColMrp, ColRate, ColAmount, ColTaxPer, ColTaxAmt, ColNet})
        setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

namespace {
QString cellText(const QVariant &v)
{
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return LineArithmetic::text(v.toDouble());
    return v.toString();
}
QString dateText(const QVariant &v) { return v.isNull() ? QString() : Dates::showIso(v.toString()); }
} // namespace

BillLinesGrid::Totals BillLinesGrid::fill(QSqlQuery &lines)
{
    Totals t;
    clearTotals();
    clearRows();
    while (lines.next()) {
        const QSqlRecord r = lines.record();
        auto v = [&](const char *name) { return r.value(QString::fromLatin1(name)); };
        addItem({dateText(v("dt")), cellText(v("doc_no")), cellText(v("emp_id")), cellText(v("ItemDesc")),
                 cellText(v("batch_no")), dateText(v("expiry_dt")), cellText(v("qty")), cellText(v("deal")),
                 cellText(v("MRP")), cellText(v("rate")), cellText(v("amt")), cellText(v("vat_per")),
                 cellText(v("vat_amt")), cellText(v("AutoNo")), cellText(v("net_amt"))});
        t.any = true;
        t.net = Numbers::round2(t.net + v("net_amt").toDouble());
        t.tax = Numbers::round2(t.tax + v("vat_amt").toDouble());
        t.disc = Numbers::round2(t.disc + v("disc_amt").toDouble());
    }
    if (t.any) addTotalRow({ColAmount, ColTaxAmt, ColNet, ColQty}, "##,###,###.##", QColor(255, 128, 0), "Total", ColItem);
    setRow(-1);
    return t;
}

qint64 BillLinesGrid::autoNoAt(int row) const
{
    if (row < 1 || isTotalRow(row)) return 0;
    return qint64(Numbers::val(textMatrix(row, ColAutoNo)));
}
