/*
 * Gathers a stored bill's figures and hands them, with a selection of its lines, to the report
 * engine. print() calls bill(), which takes the named values from values() and sets them as
 * formulas beside the selection. The totals and the selection use the same condition on number and
 * date, so they cover the same lines. Discount and net come from the bill's first line, so the
 * bill must have been finished in the store before it is printed.
 */
#include "oldestwholesaleprint.h"

#include "billing/billarithmetic.h"
#include "billing/billnumber.h"
#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "core/sql.h"
#include "platform/report/reportfile.h"
#include "platform/report/reportregistry.h"

#include <stdexcept>

// Outside any namespace, as the resource's own initialiser is.
static void initLayoutResource()
{
    // A resource linked in from a static library may not register itself; this call makes sure the
    // layout can be found under its ":/" path.
    Q_INIT_RESOURCE(wholesalebill);
}

namespace
{

// values() pairs these columns with ShopNames by position, so the two lists must change together.
const char *const ShopRow = R"(
SELECT compname, address1, telno, mobileno, e_mail, drugs_licen, cst_no, tinno FROM compmaster LIMIT 1)";
// The gross amount and the tax are the sums of the lines' amounts and taxes as their rows print them,
// each to the paisa, so the totals add up to the lines above them.
const QString BillSums = QStringLiteral(R"(
SELECT sum(%1), sum(%2) FROM WholeSale WHERE doc_no IN (:docNo, :docNoStored) AND dt = :dt)")
                             .arg(BillArithmetic::sqlToPaise(QStringLiteral("coalesce(amt, 0)")),
                                  BillArithmetic::sqlToPaise(QStringLiteral("coalesce(st_amt, 0)")));
// Finishing a bill writes its discount and net into every line, so one line is enough; a sum would
// count them once per line.
const char *const FirstLine = R"(
SELECT disc_amt, net_amt FROM WholeSale WHERE doc_no IN (:docNo, :docNoStored) AND dt = :dt
 ORDER BY autono LIMIT 1)";
const char *const BillLines = "doc_no IN (:docNo, :docNoStored) AND dt = :dt";

// The names the shop's details go by on the bill, in the order of ShopRow.
const char *const ShopNames[] = {"shopname", "add1",      "telno", "mobileno",
                                 "email",    "druglicen", "cstno", "Tinno"};

// A null or invalid value converts to 0, so it prints as a zero amount.
QString money(const QVariant &v)
{
    return Numbers::fixed2(BillArithmetic::toPaise(v.toDouble()));
}

} // namespace

void OldestWholesalePrint::registerLayout()
{
    initLayoutResource();
    ReportRegistry::add("wholesalebill", QStringLiteral(":/reports/wholesalebill.json"));
}

QHash<QString, QString> OldestWholesalePrint::values(const QString &docNo, const QDate &dt,
                                                     const QString &amountWords)
{
    QSqlQuery shop = Sql::exec(ShopRow);
    if (!shop.next()) throw std::runtime_error("The shop's details (Company master) are missing.");
    QHash<QString, QString> v;
    v["quarn"] = QStringLiteral("Billing by Korvane");
    for (int i = 0; i < 8; ++i)
        v[QString::fromLatin1(ShopNames[i])] = shop.value(i).isNull() ? QString() : shop.value(i).toString();
    v["amtwords"] = amountWords;

    // Supplies both forms of the bill number the statements compare with, as well as the date.
    const Sql::Binds bill = BillNumber::binds(":docNo", docNo) + Sql::Binds{{":dt", Dates::bind(dt)}};
    // Two lines of 10.004 print as 10.00 each and give 20.00 here, where rounding their sum of
    // 20.008 would give 20.01.
    QSqlQuery sums = Sql::exec(BillSums, bill);
    // A sum without GROUP BY returns one row even when no line matches; its nulls then become 0.
    sums.next();
    v["grossamt"] = money(sums.value(0));
    v["taxamt"] = money(sums.value(1));
    QSqlQuery first = Sql::exec(FirstLine, bill);
    first.next();
    v["discamt"] = money(first.value(0));
    v["netamt"] = money(first.value(1));
    return v;
}

ReportFile OldestWholesalePrint::bill(const QString &docNo, const QDate &dt, const QString &amountWords)
{
    // Comes first because it throws when the shop's record is missing, before any report is set
    // up.
    const QHash<QString, QString> named = values(docNo, dt, amountWords);
    // Registering here spares callers from having to do it before they ask for a bill.
    registerLayout();
    ReportFile rpt;
    rpt.setConnection(MdlKorvane::DbConnection());
    rpt.setReportFileName(QStringLiteral("wholesalebill"));
    rpt.setSelection(QString::fromLatin1(BillLines),
                     BillNumber::binds(":docNo", docNo) + Sql::Binds{{":dt", Dates::bind(dt)}});
    rpt.clearFormulas();
    for (auto it = named.constBegin(); it != named.constEnd(); ++it)
        rpt.setFormula(it.key(), it.value());
    return rpt;
}

void OldestWholesalePrint::print(const QString &docNo, const QDate &dt, const QString &amountWords)
{
    bill(docNo, dt, amountWords).preview();
}
