#include "retailbillprint.h"
#include "billing/billarithmetic.h"
#include "billing/billbook.h"
#include "billing/billnumber.h"
#include "core/amountinwords.h"
#include "core/apperror.h"
#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "core/setup.h"
#include "core/sql.h"
#include "platform/report/report.h"
#include "platform/report/reportformat.h"

namespace RetailBillPrint
{

namespace
{

const QString EmptyScratch = QStringLiteral(R"(DELETE FROM repled)");

// An estimate line: entered as one (kind "E") or billed with the type "Estimate".
const QString EstimateLine = QString::fromLatin1(EstimateLineSql);

// The retail lines of one bill (of the retail book: wholesale lines share the numbers); estimates, of
// either mark, are printed apart. EntryType rides along so the return mark follows the bill's own lines.
const QString BillLinesOf =
    QStringLiteral("doc_no IN (:docNo, :docNoStored) AND dt = :dt AND NOT (%1)").arg(EstimateLine);
const QString CopyBill = QStringLiteral(R"(
    INSERT INTO repled (item_nm, batch_no, dt, emp_id, amt, rate, qty, st_amt, net_amt, entry_dt, expiry_dt,
                        pack, vat_per, Vat_amt, username, Disc_per, Disc_Amt, MRP, doctor_nm, Entrytype)
    SELECT item_nm, batch_no, dt, emp_id, amt, rate, qty, st_amt, net_amt, entry_dt, expiry_dt,
           pack, vat_per, vat_amt, username, disc_per, disc_amt, MRP, doctor_nm, EntryType
    FROM sale
    WHERE %1 AND SaleKind = 'Retail'
    ORDER BY AutoNo)")
                             .arg(BillLinesOf);

// The estimate lines of that number, whatever their date, of either mark; their discount rides along,
// as the estimate's total is after it.
const QString EstimateLinesOf = QStringLiteral("doc_no = :docNo AND (%1)").arg(EstimateLine);
const QString CopyEstimate = QStringLiteral(R"(
    INSERT INTO repled (item_nm, batch_no, dt, emp_id, amt, rate, qty, st_amt, net_amt, entry_dt, expiry_dt,
                        pack, username, Disc_per, Disc_Amt, Entrytype)
    SELECT item_nm, batch_no, dt, emp_id, amt, rate, qty, st_amt, net_amt, entry_dt, expiry_dt,
           pack, username, disc_per, disc_amt, EntryType
    FROM sale
    WHERE %1 AND SaleKind = 'Retail'
    ORDER BY dt, AutoNo)")
                                 .arg(EstimateLinesOf);

// The month and year of the expiry as the bills have always shown them: " 3 /  2025".
const QString LineSet = QStringLiteral(R"(
    SELECT *, iif(expiry_dt IS NULL, '',
                  ' ' || CAST(strftime('%m', expiry_dt) AS INTEGER) || ' /  ' || strftime('%Y', expiry_dt)) AS mthyear
    FROM repled
    ORDER BY dt, drcr, rowid)");

// The tax total is that of the lines as the bill shows them: each line's tax to the paisa, then added.
const QString TotalsRow = QStringLiteral(R"(
    SELECT sum(amt) AS aamt, sum(%1) AS astamt FROM repled)")
                              .arg(BillArithmetic::sqlToPaise(QStringLiteral("Vat_amt")));

// The same per rate of the lines, as the registers take a bill's tax at each of its rates.
const QString TaxAtRates = QStringLiteral(R"(
    SELECT sum(%1) FROM repled GROUP BY vat_per)")
                               .arg(BillArithmetic::sqlToPaise(QStringLiteral("Vat_amt")));

// The lines copied and their sums; what the bill comes to is read from the retail book, as the counter
// and every report read it (the bills of the lines `which` names, each once).
BillLines readBack(const QString &which, const Sql::Binds &binds)
{
    BillLines bill;
    QSqlQuery lines = Sql::exec(LineSet);
    bill.lines = ReportRows::fromQuery(lines);
    QSqlQuery t = Sql::exec(TotalsRow);
    if (t.next()) {
        bill.totals.amount = t.value(0).toDouble();
        bill.totals.tax = BillArithmetic::toPaise(t.value(1).toDouble());
    }
    QSqlQuery rates = Sql::exec(TaxAtRates);
    while (rates.next())
        bill.totals.taxAtRates << rates.value(0).toDouble();
    const BillBook::Statement bills = BillBook(BillPlan::retailSale()).billTotals(which);
    const QVariant net =
        Sql::scalar(QStringLiteral("SELECT sum(total) FROM (%1)").arg(bills.sql), bills.binds + binds);
    bill.totals.net = net.toDouble();
    return bill;
}

} // namespace

BillArithmetic::TaxHalves printedTaxHalves(const Totals &totals)
{
    return BillArithmetic::billTaxHalves(totals.taxAtRates);
}

double printedNet(const Totals &totals)
{
    return BillArithmetic::toPaise(totals.net);
}

double printedDiscount(const Totals &totals)
{
    using BillArithmetic::toPaise;
    return toPaise(toPaise(totals.amount) - printedNet(totals));
}

QVariant BillLines::first(const QString &column) const
{
    const int c = lines.columnIndex(column);
    if (lines.isEmpty() || c < 0) return QVariant();
    return lines.value(0, c);
}

BillLines refillBill(const QString &docNo, const QDate &billDate)
{
    Sql::Transaction tx;
    Sql::exec(EmptyScratch);
    const Sql::Binds binds = BillNumber::binds(":docNo", docNo) + Sql::Binds{{":dt", Dates::bind(billDate)}};
    Sql::exec(CopyBill, binds);
    BillLines bill = readBack(BillLinesOf, binds);
    tx.commit();
    return bill;
}

BillLines refillEstimate(const QString &docNo)
{
    Sql::Transaction tx;
    Sql::exec(EmptyScratch);
    const Sql::Binds binds{{":docNo", docNo}};
    Sql::exec(CopyEstimate, binds);
    BillLines bill = readBack(EstimateLinesOf, binds);
    tx.commit();
    return bill;
}

QDate typedBillDate(const QString &text)
{
    const QDate d = Dates::parseTyped(text);
    if (!d.isValid())
        throw AppError(13, QStringLiteral("Type mismatch: the bill date \"%1\" is no date").arg(text));
    return d;
}

QString buyerAddress(const QString &buyer)
{
    const QVariant detail =
        Sql::scalar(R"(SELECT detail FROM masemp WHERE emp_id = :buyer)", {{":buyer", buyer}});
    return detail.isNull() ? QStringLiteral("N/A") : detail.toString();
}

QString wordsInBrackets(double amount)
{
    MdlKorvane::AmountFigures = QString::number(BillArithmetic::toRupees(amount), 'f', 0);
    AmountInWords(MdlKorvane::AmountWords);
    return "(" + MdlKorvane::AmountWords.trimmed() + ")";
}

QString shopAddressLine()
{
    using namespace MdlKorvane;
    if (ShopAddress.isEmpty() || ShopCity.isEmpty()) return QStringLiteral("Address:");
    return "Address:" + ShopAddress + " - " + ShopCity;
}

QString shopContactLine()
{
    using namespace MdlKorvane;
    if (ShopPhone.isEmpty() || ShopMobile.isEmpty()) return QStringLiteral("ContactNo.:");
    return "ContactNo.:" + ShopPhone + " - " + ShopMobile;
}

TermsLines termsLines()
{
    TermsLines t;
    QSqlQuery q = Sql::exec(R"(SELECT line1, line2, line3 FROM compmaster LIMIT 1)");
    if (q.next()) {
        t.found = true;
        t.line1 = q.value(0).toString();
        t.line2 = q.value(1).toString();
        t.line3 = q.value(2).toString();
    }
    return t;
}

bool isOn(const QString &code)
{
    return SetupChoice(code) == QLatin1String("Y");
}

int copiesToPrint()
{
    if (isOn("PRINT3C")) return 3;
    if (isOn("PRINT2C")) return 2;
    return 1;
}

QString money(double amount)
{
    return ReportFormat::apply(amount, QStringLiteral(".00"));
}

QString returnMark(const BillLines &bill)
{
    return bill.first("Entrytype").toString() == QLatin1String("R") ? QStringLiteral("(Return)")
                                                                    : QStringLiteral(" ");
}

QString shopGstLine()
{
    return "GSTNo.:" + MdlKorvane::ShopGstNo;
}

QString shopLicenceLine()
{
    return "LicenseNo.:" + MdlKorvane::ShopDrugLicence;
}

QString checkedBy(const BillLines &bill)
{
    const QVariant user = bill.first("username");
    return user.isNull() ? QString() : "Checked By : " + user.toString();
}

void fillBillHeader(Report &report, const BillLines &bill, const QString &docNo, bool withGst,
                    bool withDoctor)
{
    using namespace MdlKorvane;
    const QString buyer = bill.first("emp_id").toString();
    ReportSection &h = report.section("Section2");
    h.control("Label8").caption = buyer;
    h.control("Label34").caption = Dates::onBill(Dates::fromIso(bill.first("dt").toString()));
    h.control("Label36").caption = docNo;
    h.control("Label39").caption = buyerAddress(buyer);
    h.control("Label14").caption = ShopTitle;
    h.control("Label13").caption = shopAddressLine();
    h.control("Label30").caption = shopContactLine();
    h.control("Label15").caption = returnMark(bill);
    h.control("Label50").caption = shopLicenceLine();
    if (withGst) h.control("LblGST").caption = shopGstLine();
    if (withDoctor) h.control("LblDoctor").caption = "Doctor: " + bill.first("doctor_nm").toString();
}

void fillTermsLines(Report &report, bool keepWhenMissing)
{
    const TermsLines t = termsLines();
    if (!t.found && keepWhenMissing) return;
    ReportSection &f = report.section("Section5");
    f.control("LblLine1").caption = t.line1;
    f.control("LblLine2").caption = t.line2;
    f.control("LblLine3").caption = t.line3;
}

} // namespace RetailBillPrint
