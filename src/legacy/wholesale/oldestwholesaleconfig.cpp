/*
 * Builds the fixed description from which the billing core makes the screen; nothing here queries
 * the database or keeps state. config() joins the bill plan, the grid design, the key list and the
 * field order into one value. The grid's cells are functions run later on each record, and they go
 * through shownValue, so a stored number is formatted by one rule. Column positions count from 0
 * and are used again in the totals and in NetColumn, so a column added or moved changes those too.
 */
#include "oldestwholesaleconfig.h"

#include "core/dates.h"

namespace
{

// A stored value as the grid shows it: dates day first, everything else as stored.
BillLinesGrid::Column column(const char *heading, int twips, const char *field, bool date = false)
{
    BillLinesGrid::Column c{QString::fromLatin1(heading), twips, {}};
    // The function keeps the bare pointer, not a copy of the text, so field must outlive the
    // design; the string literals passed below do.
    c.cell = [field, date](const QSqlRecord &r) {
        const QString v = OldestWholesaleConfig::shownValue(r, field);
        return date ? Dates::showIso(v) : v;
    };
    return c;
}

BillLinesGrid::Design linesGrid()
{
    // The last six columns keep the grid's own width.
    const int standard = 1200;
    BillLinesGrid::Design d;
    d.columns = {
        column("AutoNo", 0, "autono"),
        column("Date", 1000, "dt", true),
        column("Bill No", 1000, "doc_no"),
        column("Party Name", 1600, "emp_id"),
        column("Item Name", 1600, "item_nm"),
        column("Pack", 800, "pack"),
        column("Batch No.", 1000, "batch_no"),
        column("Mfg. Date", 1000, "mfgdt", true),
        column("Expiry Date", 1000, "expiry_dt", true),
        column("Free Qty", 800, "deal_qty"),
        column("Qty", 900, "qty"),
        column("MRP", 1000, "mrp"),
        column("Rate", 800, "rate"),
        column("Amount", 1100, "amt"),
        column("Tax%", 1100, "st_per"),
        column("Tax Amount", standard, "st_amt"),
        column("Net Amount", standard, "net_amt"),
        column("Order No", standard, "order_no"),
        column("L.R. No", standard, "lr_no"),
        column("Cases", standard, "cases"),
        column("Transport", standard, "transport"),
    };
    // Positions 3 and 4 are Party Name and Item Name.
    for (int c : {3, 4})
        d.columns[c].alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // AutoNo has width 0 but still identifies the row by its autono.
    d.keyColumn = 0;
    // Qty, Amount, Tax Amount, Net Amount and Cases. Finishing a bill writes a bill-wide net into
    // every line, so adding up the rows' nets would count it once per line.
    d.totalColumns = {10, 13, 15, OldestWholesaleConfig::NetColumn, 19};
    d.totalPattern = QStringLiteral("##,###,###.##");
    d.totalColour = QColor(255, 255, 128);
    return d;
}

QList<BillScreenConfig::Key> keys()
{
    using A = BillScreenConfig::Action;
    const std::pair<int, A> map[] = {{Qt::Key_F2, A::NewBill}, {Qt::Key_F3, A::SaveLine},
                                     {Qt::Key_F4, A::Print},   {Qt::Key_F5, A::DeleteLine},
                                     {Qt::Key_F6, A::Search},  {Qt::Key_F7, A::OpenRate}};
    // Shift or Ctrl with a function key does what the key alone does.
    QList<BillScreenConfig::Key> out;
    // Six keys with three modifier states give 18 entries. Shift and Ctrl held together have none.
    for (const auto &[key, action] : map)
        for (Qt::KeyboardModifiers m :
             {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
              Qt::KeyboardModifiers(Qt::ControlModifier)})
            out.append({key, m, action});
    return out;
}

} // namespace

QString OldestWholesaleConfig::shownValue(const QSqlRecord &r, const char *column)
{
    const QVariant v = r.value(QString::fromLatin1(column));
    // Only doubles are reformatted; integers and text go on to the grid's own conversion. The 'g'
    // format drops trailing zeros, so 12.50 shows as 12.5, and it turns to exponent form from 1e15
    // upwards.
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return BillLinesGrid::text(r, column);
}

// The names in fieldChain must match the widgets' object names: the form finds the field after
// TxtDisc_Per by its name here and moves to it only when the discount passes its check.
BillScreenConfig OldestWholesaleConfig::config()
{
    BillScreenConfig c{.objectName = QStringLiteral("frmwholeSALE"),
                       .caption = QStringLiteral("Whole Sale"),
                       .plan = BillPlan::oldestWholesale(),
                       .grid = linesGrid()};
    c.search.hint = QStringLiteral("Press Double Click for Search Bill");
    c.keys = keys();
    // Enter from the MR name down to the rate; the expiry date and the rate end the line.
    c.fieldChain = {"dcmr_id",    "txtdoc_no",          "TxtDt",         "txtorder_no",
                    "txtlr_no",   "txtcases",           "txttransport",  "TxtPartySearch",
                    "Dc1Party",   "TxtDisc_Per",        "TxtItemSearch", "DC3ITEM",
                    "txtqty",     "TxtBatchNo_Mannual", "DcBatchNo",     "TxtDeal",
                    "TxtMfgDate", "txtexpiry_dt",       "txtrate"};
    c.frames = BillScreenConfig::SearchFrame;
    c.legends = {
        "Press F2 for New Bill , F3 for Save Bill,  F4 for RePrint , F5 for Delete , F6 for Search , ",
        "F7 Open Rate"};
    return c;
}
