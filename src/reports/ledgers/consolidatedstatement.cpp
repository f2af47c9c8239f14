#include "consolidatedstatement.h"

#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/stockbooks.h"
#include "platform/report/report.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"
#include "reports/frame/reportframe.h"
#include "statementlines.h"

namespace
{
const QString WholesaleCaption = QStringLiteral("Whole Sale Statement Consolidate");

// The counter's sales and its returns, and the returns kept in the older return table, as the line-by-line
// statement reads them: sales ({bill}) and returns ({return}) by the books' one rule (StockBooks: an
// estimate is neither, a line of kind "R" a return and any other a sale, whatever its kind says besides),
// and each line at its amount as billed, before its discount ({amount}; {olderAmount} for the older
// returns). The sale lines are read from the period index
// (%2), which holds every column summed here: left to itself SQLite would take the bill index for the kind
// and the period and read every line of the year.
const char *const counterSales = R"(
INSERT INTO repled (qty, amt, item_nm, deal_qty)
SELECT sum(qty), sum({amount}), item_nm, sum(deal_qty) FROM sale %2
WHERE %1 AND qty <> 0 AND {bill} AND SaleKind = 'Retail' GROUP BY item_nm)";
const char *const counterReturns = R"(
INSERT INTO repled (qty1, net_amt, item_nm)
SELECT sum(qty), nullif(sum(amt), 0), item_nm FROM (
  SELECT item_nm, qty, {amount} AS amt FROM sale %2
  WHERE %1 AND qty <> 0 AND {return} AND SaleKind = 'Retail'
  UNION ALL
  SELECT item_nm, qty, {olderAmount} FROM saleret WHERE %1 AND qty <> 0)
GROUP BY item_nm)";
// The oldest wholesale table's sales and returns, in loose units ({units}), with the older returns.
const char *const olderWholesaleSales = R"(
INSERT INTO repled (qty, amt, item_nm, deal_qty)
SELECT sum(qty * {units}), sum({amount}), item_nm, sum(deal_qty * {units}) FROM WholeSale
WHERE %1 AND qty <> 0 AND {bill} GROUP BY item_nm)";
const char *const olderSaleReturns = R"(
INSERT INTO repled (qty1, net_amt, item_nm)
SELECT sum(qty), nullif(sum(amt), 0), item_nm FROM (
  SELECT item_nm, qty * {units} AS qty, {amount} AS amt FROM WholeSale
  WHERE %1 AND qty <> 0 AND {return}
  UNION ALL
  SELECT item_nm, qty, {olderAmount} FROM saleret WHERE %1 AND qty <> 0)
GROUP BY item_nm)";
// Purchases and returns to suppliers, each line's own amount before tax (not the bill's total on every
// line), their packs and free packs in loose units ({units}): packs of two sizes never add up as packs. A
// purchase is a line of any kind but a return's and a free sample's (StockBooks), as the stock takes it in.
const char *const purchases = R"(
INSERT INTO repled (qty, amt, item_nm, deal_qty)
SELECT sum(qty * {units}), sum(amt), item_nm, sum(coalesce(deal, 0) * {units}) FROM purch
WHERE %1 AND qty <> 0 AND {bill} GROUP BY item_nm)";
const char *const purchaseReturns = R"(
INSERT INTO repled (qty1, net_amt, item_nm)
SELECT sum(qty * {units}), nullif(sum(amt), 0), item_nm FROM purch WHERE %1 AND qty <> 0 AND {return}
GROUP BY item_nm)";

// Only the columns the page prints: a year has some 30,000 rows, and every column read is a value
// copied for each of them.
const char *const readDetail = R"(
SELECT item_nm, deal_qty, qty, amt, qty1, net_amt FROM repled ORDER BY item_nm, rowid)";

QString totalOrEmpty(const QVariant &v)
{
    return v.isNull() ? QString() : ReportFrame::total(v);
}
} // namespace

ConsolidatedStatement::ConsolidatedStatement(Book b, const QString &objectName, const QString &caption,
                                             QWidget *parent)
    : ReportDialog(Look{objectName, caption}, parent), book(b)
{
}

void ConsolidatedStatement::Command1_Click()
{
    Trap::lastError(LastErrorTitle, [this] { runReport(); });
}

void ConsolidatedStatement::fill(const Sql::Binds &period)
{
    const QString when = ReportFrame::periodCondition(QStringLiteral("dt"));
    QStringList statements;
    if (book == Book::Purchase)
        statements = {purchases, purchaseReturns};
    else if (caption() == WholesaleCaption)
        statements = {olderWholesaleSales, olderSaleReturns};
    else
        statements = {counterSales, counterReturns};
    const QString periodIndex = ReportFrame::indexedBy(QStringLiteral("ix_sale_period"));
    const QString table = book == Book::Purchase          ? QStringLiteral("purch")
                          : caption() == WholesaleCaption ? QStringLiteral("WholeSale")
                                                          : QStringLiteral("sale");
    for (const QString &s : statements)
        Sql::exec(
            QString(s)
                .replace(QStringLiteral("{amount}"), StatementLines::amount(table))
                .replace(QStringLiteral("{olderAmount}"), StatementLines::amount(QStringLiteral("saleret")))
                .replace(QStringLiteral("{bill}"), StockBooks::isBill(table))
                .replace(QStringLiteral("{return}"),
                         StockBooks::isCounted(table) + QStringLiteral(" AND ") + StockBooks::isReturn())
                .replace(QStringLiteral("{units}"), StatementLines::unitsPerPack(table))
                .replace(QStringLiteral("%1"), when)
                .replace(QStringLiteral("%2"), periodIndex),
            period);
}

void ConsolidatedStatement::runReport()
{
    const QString badDate =
        book == Book::Purchase ? QStringLiteral("Please Enter Correct Date.") : ReportFrame::EnterPeriod;
    ReportFrame::run({.check = [this, badDate] { return periodEntered(badDate); },
                      .scratch = {QStringLiteral("repled")},
                      .fill = [this] { fill(ReportFrame::periodBinds(fromDate(), toDate())); },
                      .rows = ReportFrame::rowsOf(readDetail),
                      .layout = QStringLiteral("repdaybk2"),
                      .open = [this](Report &rep) { openReport(rep); }});
}

void ConsolidatedStatement::openReport(Report &rep)
{
    const bool purchase = book == Book::Purchase;

    // The layout is the sale statement's: the purchase statement's preview window takes its own title.
    rep.setCaption(purchase ? QStringLiteral("Purchases Statement Consolidate")
                            : QStringLiteral("Sale Statement (Consolidae)"));
    rep.setTag(purchase ? QStringLiteral("Item Purchases Statememt (Consolidat)") : QString());
    ReportSection &h = rep.section(QStringLiteral("Section2"));
    h.control(QStringLiteral("Label34")).caption = Text1->text();
    h.control(QStringLiteral("Label5")).caption = Text2->text();
    h.control(QStringLiteral("Label7")).caption =
        purchase ? QStringLiteral("Purchases Statement Consolidate") : caption();
    h.control(QStringLiteral("Label27")).caption =
        purchase ? QStringLiteral("PURCH RETURN") : QStringLiteral("S A L E R E T U R N");
    h.control(QStringLiteral("Label9")).caption =
        purchase ? QStringLiteral("P  U  R  C  H") : QStringLiteral("S    A    L    E");
    h.control(QStringLiteral("Label14")).caption = purchase ? MdlKorvane::ShopTitle : QString();

    const struct {
        const char *box, *column;
    } fields[] = {{"Text5", "item_nm"}, {"Text6", "deal_qty"}, {"Text1", "qty"},
                  {"Text2", "amt"},     {"Text3", "qty1"},     {"Text4", "NET_AMT"}};
    ReportSection &d = rep.section(QStringLiteral("Section1"));
    for (const auto &f : fields)
        d.control(QString::fromLatin1(f.box)).dataField = QString::fromLatin1(f.column);

    // Each total adds up its column as the rows print it.
    const QVariant sumamt = ReportFrame::shownTotal(rep, QStringLiteral("Text2"));
    const QVariant sumamt1 = ReportFrame::shownTotal(rep, QStringLiteral("Text4"));
    ReportSection &t = rep.section(QStringLiteral("Section5"));
    t.control(QStringLiteral("Label4")).caption = totalOrEmpty(sumamt1);
    t.control(QStringLiteral("Label28")).caption = totalOrEmpty(sumamt);
    t.control(QStringLiteral("Label30")).caption =
        sumamt1.isNull() ? totalOrEmpty(sumamt) : ReportFrame::total(sumamt.toDouble() - sumamt1.toDouble());
    t.control(QStringLiteral("Label33")).caption =
        ReportFrame::plainNumber(ReportFrame::shownTotal(rep, QStringLiteral("Text6")));
    t.control(QStringLiteral("Label32")).caption =
        purchase ? QString()
                 : ReportFrame::plainNumber(ReportFrame::shownTotal(rep, QStringLiteral("Text1")));
    t.control(QStringLiteral("Label29")).caption =
        purchase ? QStringLiteral("Net Purch Amount  Rs. :") : QStringLiteral("Net Sale Amount  Rs. :");
    rep.show();
}
