#include "detailstatement.h"

#include "billing/billbook.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "core/stockbooks.h"
#include "platform/report/report.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"
#include "reports/frame/reportframe.h"
#include "partyledger.h"
#include "statementlines.h"

#include <QLabel>
#include <QLineEdit>

namespace
{
const QString WholesaleCaption = QStringLiteral("Whole Sale Statement Detail");

// Sale lines and return lines of the period, of the retail book only: a wholesale line's quantity is in
// packs and its amount without the tax, neither of which adds up with the counter's. Each line at its
// amount as billed ({amount}, before its discount: the statement's total is the gross sale, in both
// variants). Which lines are sales ({bill}) and which returns ({return}) is the books' one rule
// (StockBooks): an estimate is neither, a line of kind "R" a return and any other a sale, whatever its kind
// says besides. The returns kept in the older return table count beside them, as the per-medicine
// statement counts them. A return line's amount of 0 shows empty.
const char *const counterSales = R"(
INSERT INTO repled (qty, amt, item_nm, dt, emp_id, deal_qty, doc_no)
SELECT qty, {amount}, item_nm, dt, emp_id, deal_qty, doc_no FROM sale
WHERE qty <> 0 AND {bill} AND SaleKind = 'Retail' %1)";
const char *const counterReturns = R"(
INSERT INTO repled (qty1, net_amt, item_nm, dt, emp_id, doc_no)
SELECT qty, nullif({amount}, 0), item_nm, dt, emp_id, doc_no FROM sale
WHERE qty <> 0 AND {return} AND SaleKind = 'Retail' %1)";
const char *const olderSaleReturns = R"(
INSERT INTO repled (qty1, net_amt, item_nm, dt, emp_id, doc_no)
SELECT qty, nullif({amount}, 0), item_nm, dt, emp_id, doc_no FROM saleret WHERE qty <> 0 %1)";
// The oldest wholesale table's lines, their packs in loose units ({units}).
const char *const olderWholesaleSales = R"(
INSERT INTO repled (qty, amt, item_nm, dt, emp_id, deal_qty, doc_no)
SELECT qty * {units}, {amount}, item_nm, dt, emp_id, deal_qty * {units}, doc_no FROM WholeSale
WHERE qty <> 0 AND {bill} %1)";
const char *const olderWholesaleReturns = R"(
INSERT INTO repled (qty1, net_amt, item_nm, dt, emp_id, doc_no)
SELECT qty * {units}, nullif({amount}, 0), item_nm, dt, emp_id, doc_no FROM WholeSale
WHERE qty <> 0 AND {return} %1)";

// Each purchase and return line with its own amount before tax (a return's line, not the return's total
// with its tax, which every line of it carries), its packs and free packs in loose units ({units}): packs
// of two sizes never add up as packs, and a purchase before tax is netted against a return before tax. A
// purchase is a line of any kind but a return's and a free sample's (StockBooks), as the stock takes it in.
const char *const purchaseLines = R"(
INSERT INTO repled (qty, amt, item_nm, dt, emp_id, doc_no, deal, Entrytype)
SELECT qty * {units}, amt, item_nm, dt, emp_id, doc_no, deal * {units}, EntryType FROM purch
WHERE qty <> 0 AND {bill} %1)";
const char *const purchaseReturnLines = R"(
INSERT INTO repled (qty1, emp_id, net_amt, item_nm, dt, doc_no, Entrytype)
SELECT qty * {units}, emp_id, nullif(amt, 0), item_nm, dt, doc_no, EntryType FROM purch
WHERE qty <> 0 AND {return} %1)";

// A day's lines by their bill's number (9 before 10), a bill's lines as they were read.
const QString readDetail =
    QStringLiteral(R"(SELECT * FROM repled ORDER BY dt, %1, rowid)").arg(ReportFrame::byBillNumber());

// What one bill came to, purchases less returns: its tax and discount.
const char *const billFigures = R"(SELECT sum(tax) AS st_amt, sum(disc) AS discamt FROM (%1))";
// What the bill comes to as the supplier ledger has it (its total with its round-off, less its special
// discount), less its returns.
const char *const billNet =
    R"(SELECT coalesce((SELECT sum(amt) FROM (%1)), 0) - coalesce((SELECT sum(amt) FROM (%2)), 0))";

QString totalOrEmpty(const QVariant &v)
{
    return v.isNull() ? QString() : ReportFrame::total(v);
}
} // namespace

DetailStatement::DetailStatement(Book b, const QString &objectName, const QString &caption, QWidget *parent)
    : ReportDialog(Look{objectName, caption, DateBoxes::Period, QStringLiteral("Enter From  Date"),
                        QStringLiteral("Enter To Date"), false, false, 7200,
                        b == Book::Purchase ? 6400 : 4400},
                   parent),
      book(b)
{
    if (book == Book::Purchase) {
        Label3 = whiteCaption(QStringLiteral("Enter Bill No."), QStringLiteral("Label3"), this);
        Text3 = new QLineEdit(this);
        Text3->setObjectName(QStringLiteral("Text3"));
        extras()->addWidget(Label3);
        extras()->addWidget(Text3);
    }
    DC1 = new DataCombo(this);
    DC1->setObjectName(QStringLiteral("DC1"));
    DC1->setRowSource(Sql::exec(QStringLiteral("SELECT item_nm FROM item ORDER BY item_nm")),
                      QStringLiteral("item_nm"));
    DC1->setEditText(QString());
    extras()->addWidget(DC1);
    if (book == Book::Purchase) {
        Dc1Party = new DataList(this);
        Dc1Party->setObjectName(QStringLiteral("Dc1Party"));
        Dc1Party->setMinimumHeight(120);
        Dc1Party->setRowSource(Sql::exec(QStringLiteral("SELECT emp_id FROM party ORDER BY EMP_ID")),
                               QStringLiteral("emp_id"));
        extras()->addWidget(Dc1Party);
        Label4 = whiteCaption(
            QStringLiteral("For Purchases as per Bill No. Leave Date and Item Name , Party Name Blank."),
            QStringLiteral("Label4"), this, 9);
        Label4->setWordWrap(true);
        extras()->addWidget(Label4);
    }
}

void DetailStatement::Command1_Click()
{
    Trap::lastError(LastErrorTitle, [this] { runReport(); });
}

DetailStatement::Filter DetailStatement::filter() const
{
    Filter f;
    f.condition = QStringLiteral(" AND ") + ReportFrame::periodCondition(QStringLiteral("dt"));
    f.binds = ReportFrame::periodBinds(fromDate(), toDate());
    if (Text3 && !Text3->text().trimmed().isEmpty()) {
        f.condition += QStringLiteral(" AND doc_no = :bill");
        f.binds.append({QStringLiteral(":bill"), Text3->text().trimmed()});
    }
    if (!DC1->text().isEmpty()) {
        f.condition += QStringLiteral(" AND item_nm = :item");
        f.binds.append({QStringLiteral(":item"), DC1->text()});
    }
    if (Dc1Party && !Dc1Party->text().isEmpty()) {
        f.condition += QStringLiteral(" AND emp_id = :party");
        f.binds.append({QStringLiteral(":party"), Dc1Party->text()});
    }
    return f;
}

namespace
{
void fillFrom(const QString &table, std::initializer_list<const char *> statements, const QString &condition,
              const Sql::Binds &binds)
{
    // The books' rule over the line's columns, named by the table's own name.
    const QString row = table + QLatin1Char('.');
    for (const char *statement : statements)
        Sql::exec(QString::fromLatin1(statement)
                      .replace(QStringLiteral("{amount}"), StatementLines::amount(table))
                      .replace(QStringLiteral("{bill}"), StockBooks::isBill(table, row))
                      .replace(QStringLiteral("{return}"), StockBooks::isCounted(table, row) +
                                                               QStringLiteral(" AND ") +
                                                               StockBooks::isReturn(row))
                      .replace(QStringLiteral("{units}"), StatementLines::unitsPerPack(table))
                      .arg(condition),
                  binds);
}
} // namespace

void DetailStatement::fillSaleLines(const Filter &f)
{
    if (caption() == WholesaleCaption)
        fillFrom(QStringLiteral("WholeSale"), {olderWholesaleSales, olderWholesaleReturns}, f.condition,
                 f.binds);
    else
        fillFrom(QStringLiteral("sale"), {counterSales, counterReturns}, f.condition, f.binds);
    fillFrom(QStringLiteral("saleret"), {olderSaleReturns}, f.condition, f.binds);
}

void DetailStatement::fillPurchaseLines(const Filter &f)
{
    fillFrom(QStringLiteral("purch"), {purchaseLines, purchaseReturnLines}, f.condition, f.binds);
}

void DetailStatement::runReport()
{
    const QString badDate = book == Book::Purchase ? QStringLiteral("Enter Date.") : ReportFrame::EnterPeriod;
    const Filter f = filter();
    ReportFrame::run({.check = [this, badDate] { return periodEntered(badDate); },
                      .scratch = {QStringLiteral("repled")},
                      .fill =
                          [&] {
                              if (book == Book::Purchase)
                                  fillPurchaseLines(f);
                              else
                                  fillSaleLines(f);
                          },
                      .rows = ReportFrame::rowsOf(readDetail),
                      .layout = QStringLiteral("repdaybk"),
                      .open = [&](Report &rep) { openReport(rep, f); }});
}

void DetailStatement::openReport(Report &rep, const Filter &f)
{
    const bool purchase = book == Book::Purchase;

    // The layout is the sale statement's: the purchase statement's preview window takes its own title.
    rep.setCaption(purchase ? QStringLiteral("Purchases Statement") : QStringLiteral("Sale Statement"));
    rep.setTag(purchase ? QStringLiteral("Purchases Statement") : QString());
    ReportSection &h = rep.section(QStringLiteral("Section2"));
    h.control(QStringLiteral("Label14")).caption = purchase ? MdlKorvane::ShopTitle : QString();
    h.control(QStringLiteral("Label7")).caption =
        purchase ? QStringLiteral("Purchases Statement") : caption();
    h.control(QStringLiteral("Label34")).caption = Text1->text();
    h.control(QStringLiteral("Label5")).caption = Text2->text();
    h.control(QStringLiteral("Label9")).caption =
        purchase ? QStringLiteral("P  U  R  C  H") : QStringLiteral("S    A    L    E");
    h.control(QStringLiteral("Label27")).caption =
        purchase ? QStringLiteral("RETURN") : QStringLiteral("R E T U R N");
    h.control(QStringLiteral("Label8")).caption = QStringLiteral("Qty");

    const struct {
        const char *box, *column;
    } fields[] = {{"txtdoc_dt", "dt"},  {"txtbill_no", "doc_no"}, {"txtparty_name", "emp_id"},
                  {"Text5", "item_nm"}, {"Text1", "qty"},         {"Text2", "amt"},
                  {"Text3", "qty1"},    {"Text4", "NET_AMT"}};
    ReportSection &d = rep.section(QStringLiteral("Section1"));
    for (const auto &fd : fields)
        d.control(QString::fromLatin1(fd.box)).dataField = QString::fromLatin1(fd.column);
    d.control(QStringLiteral("txtfree_qty")).dataField =
        purchase ? QStringLiteral("DEAL") : QStringLiteral("deal_qty");

    // Each total adds up its column as the rows print it.
    const QVariant sumamt = ReportFrame::shownTotal(rep, QStringLiteral("Text2"));
    const QVariant sumamt1 = ReportFrame::shownTotal(rep, QStringLiteral("Text4"));
    ReportSection &t = rep.section(QStringLiteral("Section5"));
    t.control(QStringLiteral("Label4")).caption = totalOrEmpty(sumamt1);
    t.control(QStringLiteral("Label28")).caption = totalOrEmpty(sumamt);
    t.control(QStringLiteral("Label33")).caption =
        ReportFrame::plainNumber(ReportFrame::shownTotal(rep, QStringLiteral("Text1")));
    const QVariant returnQty = ReportFrame::shownTotal(rep, QStringLiteral("Text3"));
    t.control(QStringLiteral("Label35")).caption =
        returnQty.isNull() ? QStringLiteral("0") : ReportFrame::plainNumber(returnQty);
    t.control(QStringLiteral("Label30")).caption =
        sumamt1.isNull() ? totalOrEmpty(sumamt) : ReportFrame::total(sumamt.toDouble() - sumamt1.toDouble());
    t.control(QStringLiteral("Label39")).caption =
        purchase ? QString()
                 : ReportFrame::plainNumber(ReportFrame::shownTotal(rep, QStringLiteral("txtfree_qty")));
    t.control(QStringLiteral("Label29")).caption =
        purchase ? QStringLiteral("Net Purch Amount  Rs. :") : QStringLiteral("Gross Sale Amount  Rs. :");
    for (const char *l : {"Label40", "Label41", "Label42", "Label43", "Label44", "Label45"})
        t.control(QString::fromLatin1(l)).caption = QString();

    if (purchase && !Text3->text().trimmed().isEmpty()) {
        auto figure = [&](const QString &kind, const QString &column) {
            const BillBook::Statement bills =
                BillBook(BillPlan::purchase()).billTotals(QStringLiteral("EntryType = :kind") + f.condition);
            Sql::Binds binds = f.binds + bills.binds;
            binds.append({QStringLiteral(":kind"), kind});
            QSqlQuery q = Sql::exec(QString::fromLatin1(billFigures).arg(bills.sql), binds);
            return q.next() ? q.value(column).toDouble() : 0.0;
        };
        const double discount = figure(QStringLiteral("P"), QStringLiteral("discamt")) -
                                figure(QStringLiteral("R"), QStringLiteral("discamt"));
        const double tax = figure(QStringLiteral("P"), QStringLiteral("st_amt")) -
                           figure(QStringLiteral("R"), QStringLiteral("st_amt"));
        // The bill's net as the supplier ledger takes it: each bill once, whichever medicine the statement
        // is narrowed to, with its round-off and less its special discount, less its returns.
        const QString lines = QStringLiteral("1 = 1") + f.condition;
        const BillBook::Statement bills = PartyLedger::payableBills(lines);
        const BillBook::Statement returns = PartyLedger::purchaseReturns(lines);
        const double net = Sql::scalar(QString::fromLatin1(billNet).arg(bills.sql, returns.sql),
                                       f.binds + bills.binds + returns.binds)
                               .toDouble();
        t.control(QStringLiteral("Label40")).caption = QStringLiteral("Discount Amount  Rs. :");
        t.control(QStringLiteral("Label41")).caption = ReportFrame::total(discount);
        t.control(QStringLiteral("Label42")).caption = QStringLiteral("Tax Amount  Rs. :");
        t.control(QStringLiteral("Label43")).caption = ReportFrame::total(tax);
        t.control(QStringLiteral("Label44")).caption = QStringLiteral("Net Amount  Rs. :");
        t.control(QStringLiteral("Label45")).caption = ReportFrame::total(net);
    }
    rep.show();
}
