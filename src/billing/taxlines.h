#pragma once
#include <QList>
#include <QString>
#include <optional>

// The one place that says which lines are supplies and purchases for GST, and how each table keeps
// its rate and tax: retail lines in vat_per / vat_amt with the tax inside the amount, purchases, the
// live wholesale lines and the older wholesale table in st_per / st_amt on top of the amount.
// Estimates (`StockBooks::isEstimate`) are no supply and free samples no purchase: neither appears anywhere.
// A return (EntryType "R") is a credit or debit note, so its tax and amounts count against the bills of its
// side, never as a bill.
namespace TaxLines
{

enum class Source { Purchase, Retail, WholesaleLive, WholesaleOld };

// The kind of line as the rows below name it ("Purchase", "Retail", "Wholesale", "WholesaleOld"), and
// the table that holds such lines.
QString kindOf(Source source);
QString tableOf(Source source);
// The shop's outward supplies, as the returns report them and the tax ledger counts the tax collected:
// the retail lines, the live wholesale lines and the older wholesale table's lines.
QList<Source> supplies();

// One row per line of `source` whose date meets `dateCondition` (a condition on `dt` with named
// placeholders): source (the kind of line: "Purchase", "Retail", "Wholesale" or "WholesaleOld"),
// lineNo (the line's AutoNo, the order of entry), dt (the day, ISO text), emp_id, doc_no, BillKind
// ("Return" or empty), st_per (the line's rate), tax, taxable, net. The taxable value is the amount less
// the discount, without the tax: for a retail line, whose price holds the tax, less the tax in it. The net
// is what the line adds to its bill as the bill adds it up: a retail line's amount less its discount as it
// comes, any other line's taxable value and tax each to the paisa. Returns come with tax, taxable and net
// negated; null amounts read 0.
QString lines(Source source, const QString &dateCondition);
// The lines of several sources, one after the other.
QString lines(const QList<Source> &sources, const QString &dateCondition);

// A bill's taxable value and tax at a rate, as the bill shows them. The tax is each of its lines' tax to
// the paisa, as the printed bill, its slab table and its tax total show a line, then added. The taxable
// value is the bill's net at the rate to the paisa less that tax, the nets at the bill's rates taken to the
// paisa so that they add up to the bill's total to the paisa (`BillArithmetic::partsToPaise`, rates in
// ascending order, none first): the taxable values and tax of a bill's rates add up to what the bill comes
// to. One row per bill and rate of the sources' lines whose date meets `dateCondition`: source, dt,
// emp_id, doc_no, BillKind, st_per, taxable, tax, lineNo (the bill's first line at the rate); the rows that
// meet `rowCondition` (over those columns; empty for every row). Every register, the tax ledger and the
// GSTR-1 sheets add up these figures and nothing else, so they agree to the paisa.
// With `Figures::TaxOnly` the rows carry no taxable value (taxable is null) and the bills' nets are never
// worked out: for what reads the tax alone (the tax ledger). With `Figures::TaxAndBillNet` they carry no
// taxable value either, but a column `billNet`: on the row of the bill's first rate (the lowest, none
// first) what the bill comes to, to the paisa, and null on its other rows. The rates' taxable values of a
// bill add up to its net to the paisa less its rates' tax (its rates' nets are taken to the paisa as parts
// of that whole), so the bills' taxable values together are their `billNet` less their tax, found without
// sharing any bill's rounding among its rates: for what adds the taxable values up (kept for profit and
// loss).
enum class Figures { TaxableAndTax, TaxOnly, TaxAndBillNet };
QString billsAtRates(const QList<Source> &sources, const QString &dateCondition,
                     const QString &rowCondition = QString(), Figures figures = Figures::TaxableAndTax);
// The tax of all the bills and rates `billsAtRates` gives for the sources' lines whose date meets
// `dateCondition`, added up, in whole paise: one row, one column `paise`. A bill's tax at a rate is its
// lines' tax to the paisa, added, so the bills' tax together is every line's tax to the paisa, added: the
// lines are summed as they are read, neither grouped into bills nor given a taxable value, which is what
// makes a balance over years of bills quick.
QString taxOfBills(const QList<Source> &sources, const QString &dateCondition);

// One row per bill and rate of the sources' lines (a register's) at the rate :rate: dt, emp_id, doc_no,
// BillKind, st_per, stamt1 (tax), sumamt (taxable amount), TotalAmt (their sum), the bill's figures of
// `billsAtRates`.
QString bills(const QList<Source> &sources, const QString &dateCondition);

// The taxable value of all the bills and rates `billsAtRates` gives for the sources' lines whose date meets
// `dateCondition`, added up: one row, one column `taxable`. What the registers' taxable totals add up to.
QString taxableOfBills(const QList<Source> &sources, const QString &dateCondition);

// Each medicine's part of the bills' taxable values: one row per bill, rate and medicine (its name in any
// letter case) of the sources' lines whose date meets `dateCondition`: source, dt, emp_id, doc_no, BillKind,
// st_per, item_nm and taxable. Each medicine takes its own lines' taxable value and a share of the bill's
// rounding at the rate (its taxable value there, `billsAtRates`, less its lines') as large as its lines'
// part of all the lines' size (their values without sign), taken to the paisa so that the parts add up to
// the bill's taxable value at the rate exactly (`BillArithmetic::partsToPaise`, ties by name). A medicine's
// part so differs from its lines by no more than the bill's rounding and a paisa, whatever the signs of
// the lines: a medicine alone in its bills at a rate has their taxable values, and every medicine's parts
// together are what the registers add up to.
QString medicineShares(const QList<Source> &sources, const QString &dateCondition);

// The rate typed in a "Tax %" box: its number with blanks around it allowed ("12", "12.0", " 12 " all
// give 12); none when the box holds no number.
std::optional<double> typedRate(const QString &text);

} // namespace TaxLines
