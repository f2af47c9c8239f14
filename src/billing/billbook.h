#pragma once
#include "billkey.h"
#include "billplan.h"

#include "core/sql.h"

#include <QList>
#include <QSqlRecord>
#include <functional>
#include <optional>

// The stored bills of one bill screen: finding them, reading their lines back, renumbering, deleting,
// and keeping their stored figures true. Every statement carries the plan's book filter (bound), so a
// retail book never reads or writes a wholesale line of the same table, and the reverse.
class BillBook
{
  public:
    explicit BillBook(BillPlan plan);
    const BillPlan &plan() const { return p; }

    enum class Order { OldestFirst, NewestFirst };
    // The bills holding lines of this kind, by date, number (and party where it is part of the key);
    // limit < 0 lists all; an empty kind lists every kind. The search lists the newest first a page at a
    // time.
    QList<BillKey> bills(const QString &kind, Order order = Order::OldestFirst, int limit = -1,
                         int offset = 0) const;
    // The bill's lines, every column and ItemDesc (name, "-", pack or "1"), in the order saved.
    QList<QSqlRecord> lines(const BillKey &bill) const;
    // One line of this book; none when it is gone or belongs to another book.
    std::optional<QSqlRecord> line(qint64 autoNo) const;
    // Whether the stored line holds these values in these columns: figures to a millionth (a figure read
    // back from a box), texts as they are, null as null. A line saved back unchanged is not written again.
    using ColumnValues = QList<std::pair<QString, QVariant>>;
    bool lineHolds(qint64 autoNo, const ColumnValues &values) const;
    // The party on the first line of the bill found by number and date (and kind where it is part of
    // the key); none without lines, "" when the line has no party.
    std::optional<QString> partyOf(const BillKey &bill) const;

    enum class Change { Changed, NothingMatched, TargetTaken };
    // Gives the bill a new number, date and party, with its per-bill rows, all or nothing. A number and
    // date that already hold lines of any kind of the table (bills of one sequence; round-off rows keyed
    // without kind) are refused when the plan says so, unless they are the bill's own.
    Change change(const BillKey &old, const QString &newDocNo, const QDate &newDt,
                  const QString &newParty) const;

    // The bill, stored by an earlier build under its number with a blank before or after it, takes the
    // number as it is stored now (BillNumber), its lines of every kind and its per-bill rows, so a line
    // saved into it joins it rather than starting a second bill of the same number. Nothing for a number
    // without such a blank. Inside the caller's transaction when it has one.
    void storeNumber(const BillKey &bill) const;

    // Deletes one line of the bill and keeps the bill total of the other lines true. False when the
    // line is not a line of that bill.
    bool deleteLine(qint64 autoNo, const BillKey &bill) const;
    // Deletes every line of the bill and its per-bill rows; returns the number of lines deleted.
    int deleteBill(const BillKey &bill) const;

    // The bill in hand after a line save or delete, or at the finish: its lines' figures from their
    // stored values as the plan's arithmetic says, and its total into every line for a totalled kind
    // (rounded to whole rupees for the rounded kind).
    void recomputeBill(const BillKey &bill) const;
    // Every line of the book at the screen's load, totals as recomputeBill writes them. Writes only lines
    // whose figures differ, and reads only the bills written since this plan last ran (BillRecheck), so
    // opening a screen over years of bills neither rewrites nor reads them all.
    //
    // A plan that must look at every line (it has never run, or the log was trimmed past its mark) works
    // through the book by dates, a piece of PieceLines lines or more ending with a month, each piece its own
    // transaction with its bills whole, telling `progress` the lines done of all after each piece (and
    // again after each piece of the change log's trim that follows, BillRecheck::trim). Stopped
    // half way (a throw from `progress`, the program closed), the plan still has no mark: the next run
    // reads every line again and writes only what still differs, and the figures come out as one whole
    // run gives them.
    void recomputeAll(const std::function<void(qint64 done, qint64 total)> &progress = {},
                      qint64 pieceLines = PieceLines) const;
    static constexpr qint64 PieceLines = 30000;
    // Has every run of the database upgrade (each sign-in) do recomputeAll for the plan, so the first
    // opening of its screen after an upgrade does not read years of lines while the counter waits: the
    // upgrade, which makes the new indexes at the same time, does it once; later sign-ins find only the
    // bills written since.
    static void recomputeAtEveryUpgrade(const BillPlan &plan);

    struct Totals {
        double disc = 0; // sum of the lines' discounts, two decimals
        double tax = 0;  // sum of the lines' tax, each to the paisa as its row shows it
        // What the bill comes to: the total its lines carry for a totalled kind, else the sum of the
        // lines' own nets. None when the bill has no line.
        std::optional<double> total;
    };
    // Its figures read through billTotals(), as every report reads a bill's total.
    Totals totals(const BillKey &bill) const;
    // What the bill of these stored lines (one bill's, as lines() reads them) comes to, as totals() says:
    // the total the lines carry for a totalled kind, else the sum of the lines' own nets; 0 for none.
    double totalOf(const QList<QSqlRecord> &lines) const;

    // A statement and the values it binds besides the caller's own.
    struct Statement {
        QString sql;
        Sql::Binds binds;
    };
    // What each bill comes to, as one statement over the lines of these books that `where` names (a
    // condition on the lines' columns, with the caller's own placeholders; empty: every line): one row
    // per bill with doc_no, dt, emp_id and EntryType (the party and the kind of its first line), Lines
    // (how many of its lines count), disc and tax (their sums; each line's tax to the paisa, as the bill
    // shows it) and total: the total its lines carry for a totalled kind, else the sum of its lines' own
    // nets (a wholesale return, whose lines keep their own nets, comes to all of them). A bill is the
    // lines of one number and date, and of one party and kind where its book keys bills by them. This is
    // the one working of a bill's total: totals() reads it, and so does every report and print that shows
    // a bill's total; none works it out again.
    static Statement billTotals(const QList<BillPlan> &books, const QString &where = QString());
    Statement billTotals(const QString &where = QString()) const { return billTotals({p}, where); }

    // One more than the highest number of any bill of the table, whatever its book or kind ("1" for
    // none); empty for a plan whose bills carry the party's own numbers.
    QString nextBillNo() const;

  private:
    struct Filter {
        QString where;
        Sql::Binds binds;
    };
    // The bill's lines in this book (withParty false: found by number and date alone).
    Filter billFilter(const BillKey &bill, bool withParty = true) const;
    // This book's rows; `on` names the table for statements that join, `placeholder` the bound book.
    QString bookCondition(const QString &on = {}, const QString &placeholder = QStringLiteral(":book")) const;
    Sql::Binds bookBinds(const QString &placeholder = QStringLiteral(":book")) const;
    // This book's part of billTotals(): its placeholders end in `tag`, so the parts of several books
    // can stand in one statement.
    Statement billTotalsPart(const QString &where, const QString &tag) const;
    QString taxColumn() const;
    // The stored-figure recompute over the book's lines: every line, or the lines `only` names (" AND
    // ..." on the table's own columns; `onlyOn` the same with the table's name before each column), with
    // its binds.
    // Returns the lines written.
    qint64 recomputeStored(const QString &only, const QString &onlyOn, const Sql::Binds &onlyBinds) const;
    // The statement with the plan's table and columns and the rows `where` names.
    QString sql(const char *text, const QString &where = {}) const;
    QString sql(const QString &text, const QString &where = {}) const;

    BillPlan p;
};
