#include "oldestpurchaseconfig.h"

#include "core/dates.h"

namespace
{

// A stored value as the grid shows it: dates as dd/mm/yyyy, figures as plain decimals to 15 digits.
std::function<QString(const QSqlRecord &)> shows(const char *column, bool isDate = false)
{
    if (isDate)
        return [column](const QSqlRecord &r) { return Dates::showIso(BillLinesGrid::text(r, column)); };
    return [column](const QSqlRecord &r) {
        const QVariant v = r.value(QString::fromLatin1(column));
        return v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15)
                                               : BillLinesGrid::text(r, column);
    };
}

BillLinesGrid::Design linesGrid()
{
    BillLinesGrid::Design d;
    // The amounts and the line's key stay in hidden columns; the three totals stand in their boxes.
    const std::tuple<const char *, int, const char *, bool> columns[] = {
        {"Bill Date", 900, "dt", true},
        {"Bill No.", 700, "doc_no", false},
        {"Party Name", 1200, "emp_id", false},
        {"item Name", 4500, "item_nm", false},
        {"Batch No.", 1000, "batch_no", false},
        {"Expiry Date", 1000, "expiry_dt", true},
        {"Qty.", 900, "qty", false},
        {"Rate", 900, "rate", false},
        {"Amount", 0, "amt", false},
        {"Vat %", 0, "st_per", false},
        {"Vat Amount", 0, "st_amt", false},
        {"Net Amount", 0, "AutoNo", false},
    };
    for (const auto &[heading, twips, column, isDate] : columns)
        d.columns.append({QString::fromLatin1(heading), twips, shows(column, isDate)});
    d.keyColumn = OldestPurchaseConfig::KeyColumn;
    d.totalRow = false;
    return d;
}

} // namespace

BillScreenConfig OldestPurchaseConfig::config()
{
    using A = BillScreenConfig::Action;
    BillScreenConfig c;
    c.objectName = QStringLiteral("frmpurch");
    c.caption = QStringLiteral("Purchases");
    // Its lines are purchase lines of kind "P", bills per supplier: the purchase book's stored figures
    // (the bill total in every line) hold for them as for the purchase screen's own.
    c.plan = BillPlan::purchase();
    c.grid = linesGrid();
    c.search.hint = QStringLiteral("Press Double Click for Search Bill");
    const std::pair<int, A> keys[] = {{Qt::Key_F2, A::NewBill},    {Qt::Key_F3, A::SaveLine},
                                      {Qt::Key_F4, A::Cancel},     {Qt::Key_F6, A::Search},
                                      {Qt::Key_F7, A::DeleteLine}, {Qt::Key_F8, A::EditLine}};
    // The keys do not look at Shift, Ctrl or Alt: held with a function key, they leave it the key alone.
    const Qt::KeyboardModifiers held[] = {Qt::NoModifier,
                                          Qt::ShiftModifier,
                                          Qt::ControlModifier,
                                          Qt::AltModifier,
                                          Qt::ShiftModifier | Qt::ControlModifier,
                                          Qt::ShiftModifier | Qt::AltModifier,
                                          Qt::ControlModifier | Qt::AltModifier,
                                          Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier};
    for (const auto &[key, action] : keys)
        for (Qt::KeyboardModifiers m : held)
            c.keys.append({key, m, action});
    c.fieldChain = QStringList{"List1",       "Txtdt",       "txtdoc_no", "Dc1Party", "Text1",    "Dc3Item",
                               "txtbatch_no", "TxtExpiryDt", "txtqty",    "txtrate",  "txtst_per"};
    c.frames = BillScreenConfig::SearchFrame | BillScreenConfig::MoreSaveFrame;
    c.legends =
        QStringList{"F2 - Add New", "F3 - Save", "F4 - Cancel", "F6 - Search", "F7 - Delete", "F8 - Edit"};
    c.defaultType = QStringLiteral("Credit");
    c.deleteClearsBill = true;
    return c;
}
