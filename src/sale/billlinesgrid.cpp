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
    // Wide enough for a whole date, a twelve-character bill number and the money columns' headings.
    const int widths[ColumnCount] = {1300, 1100, 1800, 3800, 1100, 1300, 900, 900,
                                     900,  900,  1100, 900,  1300, 0,    1300};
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
    double qty = 0, amount = 0;
    clearTotals();
    clearRows();
    while (lines.next()) {
        const QSqlRecord r = lines.record();
        auto v = [&](const char *name) { return r.value(QString::fromLatin1(name)); };
        auto money = [&](const char *name) {
            const QVariant x = v(name);
            return x.isNull() ? QString() : LineArithmetic::money(x.toDouble());
        };
        addItem({dateText(v("dt")), cellText(v("doc_no")), cellText(v("emp_id")), cellText(v("ItemDesc")),
                 cellText(v("batch_no")), dateText(v("expiry_dt")), cellText(v("qty")), cellText(v("deal")),
                 cellText(v("MRP")), cellText(v("rate")), money("amt"), cellText(v("vat_per")),
                 money("vat_amt"), cellText(v("AutoNo")), money("net_amt")});
        t.any = true;
        qty += v("qty").toDouble();
        amount += v("amt").toDouble();
        t.net += v("net_amt").toDouble();
        t.tax += v("vat_amt").toDouble();
        t.disc += v("disc_amt").toDouble();
    }
    t.net = Numbers::round2(t.net);
    t.tax = Numbers::round2(t.tax);
    t.disc = Numbers::round2(t.disc);
    if (t.any) {
        const int total = addTotalRow({}, QString(), QColor(255, 128, 0), "Total", ColItem);
        setTextMatrix(total, ColQty, LineArithmetic::text(qty));
        setTextMatrix(total, ColAmount, LineArithmetic::money(amount));
        setTextMatrix(total, ColTaxAmt, LineArithmetic::money(t.tax));
        setTextMatrix(total, ColNet, LineArithmetic::money(t.net));
    }
    setRow(-1);
    return t;
}

qint64 BillLinesGrid::autoNoAt(int row) const
{
    if (row < 1 || isTotalRow(row)) return 0;
    return qint64(Numbers::val(textMatrix(row, ColAutoNo)));
}
