#include "retailsaleconfig.h"
#include "linearithmetic.h"

#include "core/dates.h"

namespace
{

// A stored value as the counter shows it: figures in their shortest form (20.09, 45), texts as they are.
QString cellText(const QSqlRecord &r, const char *column)
{
    const QVariant v = r.value(QString::fromLatin1(column));
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return LineArithmetic::text(v.toDouble());
    return v.toString();
}

BillLinesGrid::Design linesGrid()
{
    using C = BillLinesGrid::Column;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    auto plain = [](const char *col) { return [col](const QSqlRecord &r) { return cellText(r, col); }; };
    auto date = [](const char *col) {
        return [col](const QSqlRecord &r) {
            const QVariant v = r.value(QString::fromLatin1(col));
            return v.isNull() ? QString() : Dates::showIso(v.toString());
        };
    };
    // Amounts as the bill prints them: two decimals, whatever the stored figure carries beyond.
    auto money = [](const char *col) {
        return [col](const QSqlRecord &r) {
            const QVariant v = r.value(QString::fromLatin1(col));
            return v.isNull() ? QString() : LineArithmetic::money(v.toDouble());
        };
    };
    auto figure = [](const char *col) {
        return [col](const QSqlRecord &r) { return r.value(QString::fromLatin1(col)).toDouble(); };
    };
    const auto moneyText = [](double v) { return LineArithmetic::money(v); };
    const auto plainText = [](double v) { return LineArithmetic::text(v); };

    BillLinesGrid::Design d;
    // Wide enough for a whole date, a twelve-character bill number and the money columns' headings.
    d.columns = {
        C{"Bill Date", 1300, date("dt")},
        C{"Bill No.", 1100, plain("doc_no")},
        C{"Party Name", 1800, plain("emp_id")},
        C{"item Name", 3800, plain("ItemDesc")},
        C{"Batch No.", 1100, plain("batch_no")},
        C{"Expiry Date", 1300, date("expiry_dt")},
        C{"Qty.", 900, plain("qty"), right, figure("qty"), plainText},
        C{"Free Qty", 900, plain("deal"), right},
        C{"MRP", 900, plain("MRP"), right},
        C{"Rate", 900, plain("rate"), right},
        C{"Amount", 1100, money("amt"), right, figure("amt"), moneyText},
        C{"Tax %", 900, plain("vat_per"), right},
        C{"Tax Amount", 1300, money("vat_amt"), right, figure("vat_amt"), moneyText},
        C{"AutoNo", 0, plain("AutoNo")},
        C{"Net Amount", 1300, money("net_amt"), right, figure("net_amt"), moneyText},
    };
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
    c.search = {QStringLiteral("Press Double Click for Search Bill"), true, true};
    c.change = {QStringLiteral("Edit Bill No , Date or Party Name"), BillChangeFrame::Look::PartyBox::Text,
                12};
    // Function keys answer whatever else is held, Ctrl letters whenever Ctrl is among the keys held;
    // the screen installs them with its own keys.
    using A = BillScreenConfig::Action;
    c.keys = {{Qt::Key_F2, Qt::NoModifier, A::NewBill},       {Qt::Key_A, Qt::ControlModifier, A::NewBill},
              {Qt::Key_F3, Qt::NoModifier, A::SaveLine},      {Qt::Key_S, Qt::ControlModifier, A::SaveLine},
              {Qt::Key_F4, Qt::NoModifier, A::Cancel},        {Qt::Key_C, Qt::ControlModifier, A::Cancel},
              {Qt::Key_F5, Qt::NoModifier, A::Print},         {Qt::Key_P, Qt::ControlModifier, A::Print},
              {Qt::Key_F6, Qt::NoModifier, A::Search},        {Qt::Key_H, Qt::ControlModifier, A::Search},
              {Qt::Key_F7, Qt::NoModifier, A::DeleteLine},    {Qt::Key_D, Qt::ControlModifier, A::DeleteLine},
              {Qt::Key_F11, Qt::NoModifier, A::ChangeBill},   {Qt::Key_B, Qt::ControlModifier, A::ChangeBill},
              {Qt::Key_F12, Qt::NoModifier, A::NewLine},      {Qt::Key_I, Qt::ControlModifier, A::NewLine},
              {Qt::Key_T, Qt::ControlModifier, A::ItemMaster}};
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
