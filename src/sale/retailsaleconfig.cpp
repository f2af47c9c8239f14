#include "retailsaleconfig.h"
#include "billing/countertext.h"
#include "billing/billarithmetic.h"
#include "billing/billbook.h"

#include "core/dates.h"

namespace
{

// A stored value as the counter shows it: figures in their shortest form (20.09, 45), texts as they are.
QString cellText(const QSqlRecord &r, const QString &column)
{
    const QVariant v = r.value(column);
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return BillArithmetic::plainText(v.toDouble());
    return v.toString();
}

// How a column shows its stored value.
enum class Shown { Plain, Date, Money };

BillLinesGrid::Design linesGrid()
{
    // Heading, width in twips (wide enough for a whole date, a twelve-character bill number and the money
    // columns' headings), stored column, how it is shown, right-aligned, summed in the total row.
    struct Spec {
        const char *heading;
        int twips;
        const char *column;
        Shown shown;
        bool right;
        bool summed;
    };
    static const Spec specs[RetailSaleConfig::ColumnCount] = {
        {"Bill Date", 1300, "dt", Shown::Date, false, false},
        {"Bill No.", 1100, "doc_no", Shown::Plain, false, false},
        {"Party Name", 1800, "emp_id", Shown::Plain, false, false},
        {"item Name", 3800, "ItemDesc", Shown::Plain, false, false},
        {"Batch No.", 1100, "batch_no", Shown::Plain, false, false},
        {"Expiry Date", 1300, "expiry_dt", Shown::Date, false, false},
        {"Qty.", 900, "qty", Shown::Plain, true, true},
        {"Free Qty", 900, "deal", Shown::Plain, true, false},
        {"MRP", 900, "MRP", Shown::Plain, true, false},
        {"Rate", 900, "rate", Shown::Plain, true, false},
        {"Amount", 1100, "amt", Shown::Money, true, true},
        {"Tax %", 900, "vat_per", Shown::Plain, true, false},
        {"Tax Amount", 1300, "vat_amt", Shown::Money, true, true},
        {"AutoNo", 0, "AutoNo", Shown::Plain, false, false},
        {"Net Amount", 1300, "net_amt", Shown::Money, true, true},
    };
    BillLinesGrid::Design d;
    for (const Spec &spec : specs) {
        const QString column = QString::fromLatin1(spec.column);
        const Shown shown = spec.shown;
        BillLinesGrid::Column c;
        c.heading = QString::fromLatin1(spec.heading);
        c.twips = spec.twips;
        // Amounts as the bill prints them: two decimals, whatever the stored figure carries beyond.
        c.cell = [column, shown](const QSqlRecord &r) {
            const QVariant v = r.value(column);
            if (v.isNull()) return QString();
            if (shown == Shown::Date) return Dates::showIso(v.toString());
            if (shown == Shown::Money) return BillArithmetic::boxText(v.toDouble());
            return cellText(r, column);
        };
        if (spec.right) c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        if (spec.summed) {
            // A money column adds its figures as the rows show them, each to the paisa, so the total row
            // is the sum of the rows above it.
            c.sum = [column, shown](const QSqlRecord &r) {
                const double figure = r.value(column).toDouble();
                return shown == Shown::Money ? BillArithmetic::toPaise(figure) : figure;
            };
            c.totalText = [shown](double v) {
                return shown == Shown::Money ? BillArithmetic::boxText(v) : BillArithmetic::plainText(v);
            };
        }
        d.columns << c;
    }
    // The net column's total is what the bill comes to, as its book reads it.
    d.columns[RetailSaleConfig::ColNet].total =
        [book = BillBook(BillPlan::retailSale())](const QList<QSqlRecord> &lines) {
            return book.totalOf(lines);
        };
    // Rows of nets to the paisa need not add up to the bill's total (each line keeps its own fraction of a
    // paisa): the difference shows as a row of its own, "Round Off", above the total row, so the rows, the
    // round-off and the total add up as shown. It names no line.
    d.roundOffColumn = RetailSaleConfig::ColNet;
    d.roundOffCaption = QStringLiteral("Round Off");
    d.roundOffCaptionColumn = RetailSaleConfig::ColItem;
    d.keyColumn = RetailSaleConfig::ColAutoNo;
    d.totalColumns = {RetailSaleConfig::ColQty, RetailSaleConfig::ColAmount, RetailSaleConfig::ColTaxAmt,
                      RetailSaleConfig::ColNet};
    d.totalColour = QColor(255, 128, 0);
    d.totalCaption = QStringLiteral("Total");
    d.totalCaptionColumn = RetailSaleConfig::ColItem;
    return d;
}

} // namespace

BillScreenConfig RetailSaleConfig::config()
{
    BillScreenConfig c;
    c.objectName = QStringLiteral("frmretailsale_1");
    c.caption = QStringLiteral("Retail Sale");
    c.plan = BillPlan::retailSale();
    c.grid = linesGrid();
    c.search = {QStringLiteral("Press Double Click for Search Bill"), true};
    c.change = {QStringLiteral("Edit Bill No , Date or Party Name"), BillChangeFrame::Look::PartyBox::Text,
                12};
    // The counter's keys are its own (frmretailsale_1_keys.cpp): each function key answers whatever else
    // is held and its Ctrl letter whenever Ctrl is among the keys held, so `keys` stays empty here.
    // The order Enter and Tab walk: header, then the line.
    c.fieldChain = {"txtdoc_no",    "Txtdt",         "List1",   "DcDoctor",    "Dc1Party",
                    "TxtBarCode",   "TxtSaltName",   "Dc3Item", "TxtDisc_per", "TxtBatchNo_Mannual",
                    "DcBatchNo",    "TxtExpMthYear", "txtqty",  "TxtMrp",      "txtrate",
                    "TxtVat_Per",   "txtpack",       "txtamt",  "TxtDisc_amt", "TxtVat_Amt",
                    "txtpurchrate", "TxtNet_amt"};
    c.frames =
        BillScreenConfig::SearchFrame | BillScreenConfig::BillChangeFrame | BillScreenConfig::MoreSaveFrame;
    return c;
}
