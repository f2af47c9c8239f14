#pragma once
#include "billplan.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// Which bills of a book were written since a screen last brought the stored figures of its lines up to
// date. Triggers on sale and purch note every written line's bill in BillChangeLog; each plan keeps the
// newest change it has seen in BillRecheckMark. A bill not in the log since the mark still holds what the
// plan's recompute left there, so the opening need not read it again.
class BillRecheck
{
  public:
    explicit BillRecheck(const BillPlan &plan);

    // A bill as the log holds it (number and date exactly as stored).
    struct Bill {
        QVariant docNo;
        QVariant dt;
    };
    // The bills written since the plan's mark; none when every line must be looked at: the plan has never
    // run, its table is not logged, the log was trimmed past its mark, or the log holds more than
    // KeptChanges changes of the plan's book since its mark, or WholeAfterChanges or more that are over a
    // LinesPerChange-th of the table's lines (a bulk change outside the screens: the piecewise pass over
    // every line is the quicker way, and past KeptChanges the log's trim would leave the plan behind it
    // anyway). Call inside the transaction that recomputes them.
    std::optional<QList<Bill>> changedBills() const;
    // Records every change logged so far as seen by this plan (the recompute's own writes included: they
    // are what the plan computes). Same transaction.
    void markSeen() const;
    // Removes from the log what every plan has seen, and the changes of the plan's table further than
    // KeptChanges behind the newest. Outside the recompute's transaction: at most `pieceRows` rows a
    // transaction, each piece whole (the log as a whole trim leaves it, up to some sequence number), and
    // `afterPiece` after each commit, so a trim of millions of rows never holds them all in the
    // write-ahead log. Stopped half way, the next call goes on from where it stopped.
    void trim(const std::function<void()> &afterPiece = {}, qint64 pieceRows = TrimPieceRows) const;
    static constexpr qint64 TrimPieceRows = 100000;

    // The log keeps at most this many changes behind the newest; a plan left further behind starts over.
    static constexpr qint64 KeptChanges = 200000;
    // A plan with this many changes of its book or more since its mark, and more than one change for each
    // LinesPerChange lines of its table, looks at every line (in pieces) rather than bill by bill.
    static constexpr qint64 WholeAfterChanges = 10000;
    static constexpr qint64 LinesPerChange = 10;

    // Runs `rewrite` (a piece of the plan's pass over every line, inside its transaction) with the table's
    // update note set aside: the pass ends with this plan's mark past everything logged, so a note of each
    // line it writes would only be trimmed again (millions after a bulk change outside the screens). When
    // the piece wrote lines, any other plan of the book starts over instead (the book's trimmed mark is
    // raised past the newest change), as it would after a trim. Returns what `rewrite` returns.
    qint64 withoutNotes(const std::function<qint64()> &rewrite) const;

    // The mark's key: two plans that work a book's figures out differently keep their own marks.
    QString planKey() const;

  private:
    bool tableLogged() const;

    BillPlan p;
};
