#include "billrecheck.h"

#include "core/sql.h"

#include <QScopeGuard>

namespace
{
const char *const MarkSql = R"(SELECT Seq FROM BillRecheckMark WHERE PlanKey = :key)";
const char *const SetMarkSql = R"(INSERT OR REPLACE INTO BillRecheckMark (PlanKey, Seq) VALUES (:key, :seq))";
// The last number handed out, even when the log has since been emptied.
const char *const NewestSql = R"(
SELECT coalesce((SELECT seq FROM sqlite_sequence WHERE name = 'BillChangeLog'), 0))";
const char *const ChangedSql = R"(
SELECT DISTINCT doc_no, dt FROM BillChangeLog WHERE TableName = :table AND Seq > :mark{book})";
// How many changes of the book the log holds since the mark, counted up to :limit at most (a count of
// millions would read them all only to say "too many").
const char *const BehindSql = R"(
SELECT count(*) FROM (SELECT 1 FROM BillChangeLog WHERE TableName = :table AND Seq > :mark{book} LIMIT :limit))";
const char *const TriggerSql = R"(
SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = :table COLLATE NOCASE
   AND name IN ('tr_' || :table || '_log_insert', 'tr_' || :table || '_log_update',
                'tr_' || :table || '_log_delete'))";
// The newest change every plan has seen: the log below it is of no further use.
const char *const SeenBySql = R"(SELECT min(Seq) FROM BillRecheckMark WHERE PlanKey NOT LIKE '#trimmed%')";
const char *const FirstSql = R"(SELECT min(Seq) FROM BillChangeLog)";
// The log in the order of its key from its first row, to the table's first (the log's book index, which leads
// with the table but not the sequence, would have every note of the table read: millions after a bulk
// change).
const char *const OldestSql = R"(
SELECT Seq FROM BillChangeLog WHERE +TableName = :table ORDER BY Seq LIMIT 1)";
const char *const NextSql = R"(SELECT min(Seq) FROM BillChangeLog WHERE Seq >= :after)";
// One piece of a trim: the changes of a stretch of sequence numbers (never more rows than the stretch is
// long), read in the order of the log's key. "+TableName": found through the key's stretch, never through
// the book index, which would read every note of the table for each piece.
const char *const TrimSeenSql = R"(
DELETE FROM BillChangeLog WHERE Seq >= :from AND Seq < :end AND Seq <= :upTo)";
const char *const TrimOldSql = R"(
DELETE FROM BillChangeLog WHERE Seq >= :from AND Seq < :end AND Seq <= :upTo AND +TableName = :table)";
// The highest change of a table ever trimmed before every plan saw it: a plan over that table whose mark is
// below it starts over. Kept per table, so a book that writes many lines (the purchase book's first
// recompute) never sends the plans of the other table back to the start. "#trimmed" alone is the mark of
// files that kept one for every table.
const QString TrimmedKey = QStringLiteral("#trimmed");
QString trimmedKey(const QString &table)
{
    return TrimmedKey + QLatin1Char('|') + table;
}
// The same for the lines of one book of a table, rewritten without notes.
QString trimmedKey(const QString &table, const QString &book)
{
    return trimmedKey(table) + QLatin1Char('|') + book;
}
const char *const TriggerTextSql = R"(SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = :name)";
// One number handed out and its note removed at once: the newest change moves past every mark.
const char *const NoteSql = R"(INSERT INTO BillChangeLog (TableName, Book) VALUES (:table, :book))";
const char *const UnnoteSql = R"(DELETE FROM BillChangeLog WHERE Seq = :seq)";
} // namespace

BillRecheck::BillRecheck(const BillPlan &plan) : p(plan) {}

QString BillRecheck::planKey() const
{
    // Two screens that work a book's figures out differently each keep their own mark.
    QStringList key{p.table, p.bookValue, QString::number(int(p.arithmetic)),
                    p.returnedLinesKeepTax ? QStringLiteral("keep") : QString(), p.totalledKinds.join(',')};
    // A plan whose totals of one kind go to whole rupees keeps a mark of its own.
    if (!p.roundedKind.isEmpty()) key << QStringLiteral("rupees ") + p.roundedKind;
    if (p.ownNetFromFigures) key << QStringLiteral("own nets");
    return key.join('|');
}

bool BillRecheck::tableLogged() const
{
    if (!Sql::tableExists(QStringLiteral("BillChangeLog")) ||
        !Sql::tableExists(QStringLiteral("BillRecheckMark")))
        return false;
    return Sql::scalar(TriggerSql, {{":table", p.table}}).toInt() == 3;
}

std::optional<QList<BillRecheck::Bill>> BillRecheck::changedBills() const
{
    if (!tableLogged()) return std::nullopt;
    const QVariant mark = Sql::scalar(MarkSql, {{":key", planKey()}});
    if (mark.isNull()) return std::nullopt;
    QStringList trimmedKeys{TrimmedKey, trimmedKey(p.table)};
    if (!p.bookColumn.isEmpty()) trimmedKeys << trimmedKey(p.table, p.bookValue);
    for (const QString &key : trimmedKeys) {
        const QVariant trimmed = Sql::scalar(MarkSql, {{":key", key}});
        if (!trimmed.isNull() && mark.toLongLong() < trimmed.toLongLong()) return std::nullopt;
    }

    Sql::Binds binds{{":table", p.table}, {":mark", mark.toLongLong()}};
    const QString book = p.bookColumn.isEmpty() ? QString() : QStringLiteral(" AND Book = :book");
    if (!p.bookColumn.isEmpty()) binds.append({":book", p.bookValue});
    // A book changed on more lines since the mark than the log keeps (a bulk change made outside the
    // screens, every line of the book rewritten by one statement) is looked at whole: bill by bill, in one
    // transaction, millions of lines would take many times the piecewise pass over every line, hold every
    // rewritten line in the write-ahead log at once and show no progress; and the trim that follows would
    // leave the plan behind the log all the same.
    const qint64 behind = Sql::scalar(QString::fromLatin1(BehindSql).replace(QLatin1String("{book}"), book),
                                      binds + Sql::Binds{{":limit", KeptChanges + 1}})
                              .toLongLong();
    if (behind > KeptChanges) return std::nullopt;
    // The same on a smaller shop: a bill's recompute costs many times a line's share of the pass over every
    // line, so changes past a tenth of the table's lines (every line of a 200,000-line book changed) are
    // quicker looked at whole. Counted only past a few thousand changes, so an ordinary opening never
    // counts the lines.
    if (behind >= WholeAfterChanges &&
        behind * LinesPerChange > Sql::scalar(QStringLiteral("SELECT count(*) FROM ") + p.table).toLongLong())
        return std::nullopt;

    QList<Bill> out;
    QSqlQuery q = Sql::exec(QString::fromLatin1(ChangedSql).replace(QLatin1String("{book}"), book), binds);
    while (q.next())
        out.append({q.value(0), q.value(1)});
    return out;
}

void BillRecheck::markSeen() const
{
    if (!tableLogged()) return;
    const qint64 newest = Sql::scalar(NewestSql).toLongLong();
    const QVariant mark = Sql::scalar(MarkSql, {{":key", planKey()}});
    if (!mark.isNull() && mark.toLongLong() == newest) return; // nothing new: nothing to write
    Sql::exec(SetMarkSql, {{":key", planKey()}, {":seq", newest}});
}

qint64 BillRecheck::withoutNotes(const std::function<qint64()> &rewrite) const
{
    if (!tableLogged()) return rewrite();
    // The recompute only updates lines: the insert and delete notes stay. The trigger is made again from
    // the file's own text, inside the same transaction, so a piece stopped half way leaves it in place.
    const QString trigger = QStringLiteral("tr_%1_log_update").arg(p.table);
    const QString text = Sql::scalar(TriggerTextSql, {{":name", trigger}}).toString();
    if (text.isEmpty()) return rewrite();
    Sql::exec(QStringLiteral("DROP TRIGGER ") + trigger);
    const qint64 written = rewrite();
    Sql::exec(text);
    if (written > 0) {
        const QString book = p.bookColumn.isEmpty() ? QString() : p.bookValue;
        const qint64 seq = Sql::write(NoteSql, {{":table", p.table}, {":book", book}}).lastId;
        Sql::exec(UnnoteSql, {{":seq", seq}});
        const QString key = p.bookColumn.isEmpty() ? trimmedKey(p.table) : trimmedKey(p.table, p.bookValue);
        Sql::exec(SetMarkSql, {{":key", key}, {":seq", seq}});
    }
    return written;
}

void BillRecheck::trim(const std::function<void()> &afterPiece, qint64 pieceRows) const
{
    if (!tableLogged()) return;
    // SQLite built to overwrite deleted content would write every page the trim frees, zeroed, into the log
    // as well: the notes are bill numbers and dates the bills themselves hold, so freed pages are left as
    // they are ("FAST": a note deleted from a page that stays is still overwritten).
    const QVariant overwrite = Sql::scalar(QStringLiteral("PRAGMA secure_delete"));
    Sql::exec(QStringLiteral("PRAGMA secure_delete = FAST"));
    const auto restore = qScopeGuard(
        [&] { Sql::tryExec(QStringLiteral("PRAGMA secure_delete = %1").arg(overwrite.toInt())); });
    // Removes the rows from the log's first up to `upTo` (of `table` alone when one is named), a stretch of
    // `pieceRows` sequence numbers at a time, each its own transaction. `before` runs inside each piece's
    // transaction ahead of its delete.
    const auto removeUpTo = [&](qint64 upTo, const QString &table, const std::function<void()> &before) {
        const QVariant first =
            table.isEmpty() ? Sql::scalar(FirstSql) : Sql::scalar(OldestSql, {{":table", table}});
        for (QVariant at = first; !at.isNull() && at.toLongLong() <= upTo;
             at = Sql::scalar(NextSql, {{":after", at.toLongLong() + pieceRows}})) {
            const qint64 from = at.toLongLong();
            Sql::Transaction tx;
            if (before) before();
            Sql::Binds binds{{":from", from}, {":end", from + pieceRows}, {":upTo", upTo}};
            if (table.isEmpty()) {
                Sql::write(TrimSeenSql, binds);
            } else {
                binds.append({":table", table});
                Sql::write(TrimOldSql, binds);
            }
            tx.commit();
            if (afterPiece) afterPiece();
        }
    };
    // Changes every plan has seen are of no further use.
    const QVariant seenByAll = Sql::scalar(SeenBySql);
    if (!seenByAll.isNull()) removeUpTo(seenByAll.toLongLong(), QString(), {});

    // A screen that is never opened again must not make the log grow for ever: keep the newest changes
    // only, and let a plan that fell behind them recompute everything once. The first change of the whole
    // log is found at once; only when it is that far behind is the table's own oldest looked for.
    const qint64 newest = Sql::scalar(NewestSql).toLongLong();
    const QVariant first = Sql::scalar(FirstSql);
    if (first.isNull() || newest - first.toLongLong() < KeptChanges) return;
    const QVariant oldest = Sql::scalar(OldestSql, {{":table", p.table}});
    if (oldest.isNull() || newest - oldest.toLongLong() < KeptChanges) return;
    const qint64 below = newest - KeptChanges;
    // The table's trimmed mark is raised in the same transaction as each piece it stands for, so a plan
    // never trusts a log that has lost changes it did not see.
    removeUpTo(below, p.table, [&] {
        const QVariant trimmed = Sql::scalar(MarkSql, {{":key", trimmedKey(p.table)}});
        if (trimmed.isNull() || trimmed.toLongLong() < below)
            Sql::exec(SetMarkSql, {{":key", trimmedKey(p.table)}, {":seq", below}});
    });
}
