#include "daybookstatement.h"
#include "core/dates.h"
#include "core/sql.h"
#include "platform/report/reportformat.h"

#include <QSqlQuery>
#include <cmath>

namespace
{
// Both ends of the period count; a date stored with a time of day still belongs to its day.
#define PERIOD " AND dt >= :from AND dt < :after "

const char *const kRows =
    "SELECT dt, AccountHead AS Accounthead, V_Type AS v_type, Net_Amount AS net_amount, remark "
    "FROM DayBook WHERE 1 = 1" PERIOD
    "UNION ALL SELECT dt, emp_id, 'Dr.', net_amt, remark FROM pay WHERE net_amt > 0" PERIOD
    "UNION ALL SELECT dt, emp_id, 'Cr.', net_amt, remark FROM pay WHERE net_amt < 0" PERIOD
    "UNION ALL SELECT dt, emp_id, 'Cr.', net_amt, remark FROM payrecd WHERE net_amt > 0" PERIOD
    "UNION ALL SELECT dt, emp_id, 'Dr.', net_amt, remark FROM payrecd WHERE net_amt < 0" PERIOD
    "ORDER BY dt, v_type, Accounthead";

// Each total adds up its rows as they print, each amount to the paisa.
// Debits: day book payments, payments issued, payments received below zero.
const char *const kDebit =
    "SELECT (SELECT total(round2(Net_Amount)) FROM DayBook WHERE V_Type = 'Dr'" PERIOD ") + "
    "(SELECT total(round2(net_amt)) FROM pay WHERE net_amt > 0" PERIOD ") + "
    "(SELECT total(round2(net_amt)) FROM payrecd WHERE net_amt < 0" PERIOD ")";
// Credits: day book receipts, payments issued below zero, payments received.
const char *const kCredit =
    "SELECT (SELECT total(round2(Net_Amount)) FROM DayBook WHERE V_Type = 'Cr'" PERIOD ") + "
    "(SELECT total(round2(net_amt)) FROM pay WHERE net_amt < 0" PERIOD ") + "
    "(SELECT total(round2(net_amt)) FROM payrecd WHERE net_amt > 0" PERIOD ")";
#undef PERIOD
} // namespace

std::optional<DayBookStatement::Period> DayBookStatement::period(const QString &fromText,
                                                                 const QString &toText)
{
    if (!Dates::isDate(toText) || !Dates::isDate(fromText)) return std::nullopt;
    return Period{Dates::parseTyped(fromText), Dates::parseTyped(toText)};
}

DayBookStatement::DayBookStatement(const Period &period)
{
    const Sql::Binds binds = {{":from", Dates::bind(period.from)},
                              {":after", Dates::bindDayAfter(period.to)}};
    QSqlQuery q = Sql::exec(kRows, binds);
    lines = ReportRows::fromQuery(q);
    debit = Sql::scalar(kDebit, binds).toDouble();
    credit = Sql::scalar(kCredit, binds).toDouble();
}

double DayBookStatement::balance() const
{
    return credit - std::abs(debit);
}

QString DayBookStatement::totalText(double value)
{
    return ReportFormat::apply(value, QStringLiteral(".00"));
}
