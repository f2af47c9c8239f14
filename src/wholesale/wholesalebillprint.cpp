#include "wholesalebillprint.h"

#include "billing/billarithmetic.h"
#include "billing/billbook.h"
#include "billing/billnumber.h"
#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "core/sql.h"
#include "platform/report/reportfile.h"
#include "platform/report/reportformat.h"
#include "platform/report/reportrows.h"
#include "reports/layouts/wholesalebilllayouts.h"
#include "core/englishwords.h"

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

namespace
{
const int Slabs[] = {0, 5, 12, 18, 28};

const char *const BillLines =
    "doc_no IN (:docNo, :docNoStored) AND dt = :dt AND EntryType = :kind AND SaleKind = :book";
// Each line's rate and the figures its row prints: discount, taxable value and tax.
const char *const LinesSql = R"(
SELECT st_per, coalesce(disc_amt, 0), amt - coalesce(disc_amt, 0), coalesce(st_amt, 0) FROM sale WHERE {bill}
 ORDER BY AutoNo)";
const char *const TotalsSql = R"(
SELECT count(*), sum(qty) FROM sale WHERE {bill})";
const char *const ShopSql = R"(
SELECT compname, address1, City, Telno, Mobileno, Drugs_licen, GSTNo, Line1, Line2, Line3 FROM compmaster LIMIT 1)";

QString sql(const char *text)
{
    return QString::fromLatin1(text).replace(QLatin1String("{bill}"), QLatin1String(BillLines));
}
QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}
QString plain(double v)
{
    return QString::number(v, 'g', 15);
}
// At least two digits before the point and two after it: 5.5 is "05.50".
QString twoTwo(double v)
{
    return ReportFormat::apply(BillArithmetic::toPaise(v), QStringLiteral("00.00"));
}
// Figures added as a bill prints them: each to the paisa, counted in whole paise so that no binary
// noise builds up over many lines.
class PaiseSum
{
  public:
    void add(double figure) { paise_ += std::llround(BillArithmetic::toPaise(figure) * 100); }
    double total() const { return double(paise_) / 100; }

  private:
    long long paise_ = 0;
};
// The rows of a bill by rate (none is a rate of its own), each rate's in the bill's order.
std::map<std::optional<double>, QList<int>> linesAtRates(int rows, const std::function<QVariant(int)> &rateOf)
{
    std::map<std::optional<double>, QList<int>> out;
    for (int row = 0; row < rows; ++row) {
        const QVariant r = rateOf(row);
        out[r.isNull() ? std::nullopt : std::optional<double>(r.toDouble())] << row;
    }
    return out;
}
} // namespace

void WholesaleBillPrint::addLineTaxHalves(ReportRows &rows)
{
    const int tax = rows.columnIndex(QStringLiteral("st_amt"));
    const int rate = rows.columnIndex(QStringLiteral("st_per"));
    // The lines of each rate share the bill's halves at that rate, as the registers halve them.
    const std::map<std::optional<double>, QList<int>> atRates =
        linesAtRates(rows.size(), [&](int row) { return rate < 0 ? QVariant() : rows.value(row, rate); });
    QList<BillArithmetic::TaxHalves> halves(rows.size());
    for (const auto &[r, lines] : atRates) {
        QList<double> taxes;
        for (int row : lines)
            taxes << (tax < 0 ? 0.0 : rows.value(row, tax).toDouble());
        const QList<BillArithmetic::TaxHalves> shares = BillArithmetic::lineTaxHalves(taxes);
        for (qsizetype i = 0; i < lines.size(); ++i)
            halves[lines[i]] = shares[i];
    }
    rows.addColumn(QStringLiteral("line_cgst"), [&](int row) { return QVariant(halves[row].cgst); });
    rows.addColumn(QStringLiteral("line_sgst"), [&](int row) { return QVariant(halves[row].sgst); });
}

QHash<QString, QString> WholesaleBillPrint::values(const QString &docNo, const QDate &dt, const QString &kind)
{
    const BillPlan plan = BillPlan::wholesale();
    const Sql::Binds bill = BillNumber::binds(":docNo", docNo) +
                            Sql::Binds{{":dt", Dates::bind(dt)}, {":kind", kind}, {":book", plan.bookValue}};
    QHash<QString, QString> v;

    QSqlQuery totals = Sql::exec(sql(TotalsSql), bill);
    if (!totals.next() || totals.value(0).toInt() == 0)
        throw std::runtime_error("The bill has no lines to print.");
    v["totalitems"] = totals.value(0).toString();
    v["totalunits"] = plain(totals.value(1).toDouble());

    // The bill's discount, each slab's taxable value and tax, and the bill's tax are the sums of the
    // lines' figures as their rows print them (each to the paisa): the tax table adds up to the lines above
    // it and to "Total GST (CGST + SGST)". A slab's central and state tax are its tax halved as the
    // registers halve the bill's tax at that rate, which its lines' halves share (addLineTaxHalves). What
    // the bill comes to is the book's total, below, and does not move.
    struct Slab {
        bool used = false;
        PaiseSum taxable, tax;
    };
    std::map<int, Slab> slabs;
    PaiseSum discount, tax, amounts;
    QSqlQuery lines = Sql::exec(sql(LinesSql), bill);
    while (lines.next()) {
        const double lineTax = lines.value(3).toDouble();
        discount.add(lines.value(1).toDouble());
        tax.add(lineTax);
        // A line's amount as it prints: its taxable value and its two halves, which add up to its tax.
        amounts.add(lines.value(2).toDouble());
        amounts.add(lineTax);
        if (lines.value(0).isNull()) continue;
        for (int r : Slabs) {
            if (lines.value(0).toDouble() != r) continue;
            Slab &s = slabs[r];
            s.used = true;
            s.taxable.add(lines.value(2).toDouble());
            s.tax.add(lineTax);
        }
    }
    v["totalDiscAmt"] = twoTwo(discount.total());
    v["totalGSTAMt"] = twoTwo(tax.total());
    // A slab without lines shows no value, and halves of 00.00.
    for (int r : Slabs) {
        const Slab &s = slabs[r];
        const BillArithmetic::TaxHalves halves = BillArithmetic::taxHalves(s.tax.total());
        v[QString("CGSTV%1").arg(r)] = v[QString("sGSTV%1").arg(r)] =
            s.used ? twoTwo(s.taxable.total()) : QString();
        v[QString("CGSTA%1").arg(r)] = twoTwo(halves.cgst);
        v[QString("sGSTA%1").arg(r)] = twoTwo(halves.sgst);
    }

    // The words and the amount of the bill's own total: the total every sale line carries, or the sum
    // of a return's line nets.
    const auto total = BillBook(plan).totals({docNo, dt, QString(), kind}).total.value_or(0);
    v["netamt"] = ReportFormat::apply(BillArithmetic::toPaise(total), QStringLiteral("0.00"));
    // The paise between the lines' amounts as printed and what the bill comes to, so that the printed
    // figures add up to the bill amount.
    const double roundOff = BillArithmetic::toPaise(BillArithmetic::toPaise(total) - amounts.total());
    v["roundoff"] = ReportFormat::apply(roundOff == 0 ? 0.0 : roundOff, QStringLiteral("0.00"));
    const QString words = EnglishWords::AmountInEnglishWords(plain(total)).value_or(QString()).toUpper();
    v["amtwords"] = QStringLiteral("Amt in words: ") + words;

    QString shop[10];
    QSqlQuery comp = Sql::exec(QString::fromLatin1(ShopSql));
    if (comp.next())
        for (int i = 0; i < 10; ++i)
            shop[i] = text(comp.value(i));
    v["billkind"] = kind == "R" ? QStringLiteral("SALES RETURN") : QString();
    v["quarn"] = QStringLiteral("Korvane");
    v["compname"] = shop[0];
    v["address"] = QStringLiteral("Address: ") + shop[1] + ' ' + shop[2];
    v["telno"] = QStringLiteral("TelNo: ") + shop[3];
    v["mobileno"] = QStringLiteral("Mobile:") + shop[4];
    v["dlno"] = QStringLiteral("DLNo.: ") + shop[5];
    v["gstno"] = QStringLiteral("GSTNo.: ") + shop[6];
    v["tc1"] = shop[7];
    v["tc2"] = shop[8];
    v["tc3"] = shop[9];
    return v;
}

void WholesaleBillPrint::print(const QString &docNo, const QString &dateText, const QString &kind,
                               bool portrait)
{
    if (docNo.isEmpty() && !Dates::isDate(dateText)) return;
    const QDate dt = Dates::parseTyped(dateText);
    registerWholesaleBillLayouts();
    preview(portrait ? QStringLiteral("gstbill_P") : QStringLiteral("gstbill_L"), docNo, dt, kind,
            values(docNo, dt, kind));
}

namespace
{
// The report of one bill through a layout: its lines, the named values and each line's tax halves.
void prepare(ReportFile &rpt, const QString &layout, const QString &docNo, const QDate &dt,
             const QString &kind, const QHash<QString, QString> &named)
{
    rpt.setConnection(MdlKorvane::DbConnection());
    rpt.setReportFileName(layout);
    rpt.setSelection(QString::fromLatin1(BillLines),
                     BillNumber::binds(":docNo", docNo) +
                         Sql::Binds{{":dt", Dates::bind(dt)},
                                    {":kind", kind},
                                    {":book", BillPlan::wholesale().bookValue}});
    rpt.clearFormulas();
    for (auto it = named.constBegin(); it != named.constEnd(); ++it)
        rpt.setFormula(it.key(), it.value());
    rpt.setRowsStep(&WholesaleBillPrint::addLineTaxHalves);
}
} // namespace

void WholesaleBillPrint::preview(const QString &layout, const QString &docNo, const QDate &dt,
                                 const QString &kind, const QHash<QString, QString> &named)
{
    ReportFile rpt;
    prepare(rpt, layout, docNo, dt, kind, named);
    rpt.preview();
}

void WholesaleBillPrint::exportPdf(const QString &layout, const QString &docNo, const QDate &dt,
                                   const QString &kind, const QHash<QString, QString> &named,
                                   const QString &path)
{
    ReportFile rpt;
    prepare(rpt, layout, docNo, dt, kind, named);
    rpt.exportPdf(path);
}
