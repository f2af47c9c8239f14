#pragma once
#include "platform/report/reportrows.h"

#include <QDate>
#include <QString>
#include <optional>

// The figures of the day book statement for a period: every voucher of the day book together with the
// payments issued and received, each marked as a debit or a credit, and the debit total, the credit
// total and the balance the statement closes with. Kept apart from its screen, so any screen that asks
// for a period can print it.
class DayBookStatement
{
  public:
    struct Period {
        QDate from;
        QDate to;
    };
    // The period typed into the two boxes; none when either text is no date.
    static std::optional<Period> period(const QString &fromText, const QString &toText);

    // Reads the rows (dt, Accounthead, v_type, net_amount, remark) and the totals of the period.
    explicit DayBookStatement(const Period &period);

    const ReportRows &rows() const { return lines; }
    bool empty() const { return lines.isEmpty(); }
    // Each total sums its side's rows, a negative amount counted as negative.
    double debitTotal() const { return debit; }
    double creditTotal() const { return credit; }
    // The credit total less the debit total taken without its sign.
    double balance() const;
    // A total as the statement prints it: two decimals, no digit before the point below one (".50").
    static QString totalText(double value);

  private:
    ReportRows lines;
    double debit = 0;
    double credit = 0;
};
