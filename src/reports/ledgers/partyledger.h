#pragma once
#include "billing/billbook.h"
#include "core/sql.h"
#include "platform/report/reportrows.h"

#include <QDate>
#include <QString>
#include <QVector>

// One party's account over a period, as the supplier and buyer ledgers print it: each bill, return and
// voucher of the period as a row, the balance brought forward, the debit and credit totals and the
// closing balance. Which lines count and on which side is the book's; the arithmetic is the same for all.
class PartyLedger
{
  public:
    enum class Side { Debit, Credit };

    // One kind of entry of the account: a statement giving doc_no, dt and amt of one party's entries
    // whose date meets the condition put in place of %1 (its date column named by dateColumn).
    struct Branch {
        QString type; // what the row says ("Purchase", "Return", "Payment")
        Side side;
        QString select;
        QString dateColumn;
        Sql::Binds binds = {}; // the values the select binds besides the party and the dates
    };

    struct Book {
        QVector<Branch> branches;
        // The side a positive balance stands on: credit for a supplier (what the shop owes), debit for
        // a buyer (what the buyer owes).
        Side balanceSide = Side::Credit;
        // The amount a row does not carry: null prints nothing, 0 prints 0.00.
        bool emptyAmountIsZero = false;
        // Rows by date (kinds in branch order within a date), or grouped by kind.
        bool byDate = true;
    };

    // Each purchase bill (kind P) whose lines meet `condition` once: doc_no, dt, emp_id and amt, what
    // is payable on it (its total as the purchase book reads it, plus its round-off, less its special
    // discount), with the values the statement binds besides the caller's.
    static BillBook::Statement payableBills(const QString &condition);
    // Each purchase return (kind R) whose lines meet `condition` once: doc_no, dt, emp_id and amt, its
    // total as the purchase book reads it.
    static BillBook::Statement purchaseReturns(const QString &condition);
    // Each return to a supplier kept in the older return table `purchret` whose rows meet `condition`
    // once: doc_no, dt, emp_id and amt, the return's total. The supplier ledger and the supplier balances
    // both count it.
    static QString olderPurchaseReturns(const QString &condition);

    // The supplier ledger: purchase bills, purchase returns (also the older ones), payment vouchers of the
    // supplier.
    static Book supplier();
    // The earlier supplier ledger: every voucher of the supplier is a payment, whatever its direction.
    static Book supplierEarlier();
    // The buyer ledger over `sale` (retail) or over the older wholesale table `WholeSale`.
    static Book buyer(bool olderWholesale);

    PartyLedger(Book book, QString party, QDate from, QDate to);

    // The ledger rows: type, doc_no, dt, CrAmount, Dramount.
    ReportRows rows() const;
    // The balance brought forward, to the paisa: every entry before the period at its amount as the
    // ledger prints it, added up; the closing of a ledger of the days before.
    double opening() const { return openingBalance; }
    // The balance carried: the opening balance and the period's debit and credit totals, which add up
    // the rows as the page prints them.
    double closing(double debitTotal, double creditTotal) const;

  private:
    // The entries of one kind before the period, each to the paisa as its row prints, in whole paise.
    qint64 paiseBefore(const Branch &b) const;

    Book book;
    QString party;
    QDate from;
    QDate to;
    double openingBalance = 0;
};
