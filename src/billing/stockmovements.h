#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include "core/sql.h"

// The shop's stock: one figure for a medicine and for each of its batches, worked out from the lines
// that move goods whenever a screen, a report or an export needs it (nothing stores stock as such). One
// sign set says which kind of line of which book (StockBooks) brings goods in or takes them out, with its
// free goods or not, and how it stores its quantity; every figure is counted from it in loose units
// (tablets), the units of a pack by the one rule (PackUnits). An estimate (StockBooks::isEstimate: kind
// "E", or a bill typed "Estimate" whatever its kind) is no term of any book and never counts: the stock
// reads a line's kind as StockBooks::stockKindOf gives it. The opening stock of the item master
// counts for the medicine, not for any batch. Screens show the figure in the unit they name
// (packsText() where they show packs).
class StockMovements
{
  public:
    // How a kind of line stores its quantity.
    enum class Unit {
        Loose, // loose units, as the counter sells them
        Packs, // packs, times the units of the line's pack (the medicine's where the line has none)
    };
    // Which column of the stock lists shows a kind's quantity beside the balance: every kind shows in one,
    // so the opening stock + Bought - Sold is the balance. Bought: what the buying book brought in, its
    // returns to the supplier taken off; Sold: what the selling books took out, their returns taken off.
    enum class Column { Bought, Sold };
    // One kind of line that moves goods.
    struct Term {
        QString book;  // a StockBooks name
        QString kind;  // "R" a return; "P" the book's bill: every kind that counts but a return (StockBooks)
        int sign = 1;  // +1 brings goods in, -1 takes them out
        bool withFree; // the line's free goods (deal) move with it
        Unit unit;
        Column column;
    };
    // The one sign set: purchase bills and challans with their free goods in, purchase returns out,
    // counter sales out and counter returns in, wholesale sales out and wholesale returns in, the
    // oldest wholesale table's sales out and returns in. Which lines of a book are its bills, its returns
    // and neither is the books' one rule (StockBooks::isBill, isReturn, uncountedKind): a line of no kind
    // or of any letter but "R" and the one its book never counts (an estimate's "E"; the purchase book's
    // free sample, "S") is a bill of its book, as the sales, the purchases and their cost count it.
    // Estimates and samples are no term: they never count.
    static const QList<Term> &signSet();

    // What a stock list sums per group.
    enum class Measure {
        Stock, // the balance: every term with its sign
        In,    // what the terms that bring goods in bring
        Out,   // what the terms that take goods out take
        // What the terms of Column::Bought brought in less what they took out, free goods with them.
        Bought,
        // What the terms of Column::Sold took out less what they brought back, free goods with them.
        // Stock = Bought - Sold, line by line.
        Sold,
        // What the selling books' sales took out less what their returns brought back, free goods aside:
        // the quantity a period sold, which profit and loss costs.
        SoldLessReturned,
        // What the selling books' sales took out, free goods and returns aside: what a sale line sold.
        Sales,
    };
    // Where a stock list's sums come from.
    enum class Source {
        Lines,         // every line of the books (its condition says which)
        Kept,          // the kept batch stock (every line whatever its date)
        KeptLessLater, // the kept batch stock less the lines dated on or after :asOnNext (or undated)
    };
    struct Listing {
        QString groupBy;       // columns the lines and the kept rows share: "item_nm", "item_nm, batch_no"
        QString lineCondition; // which lines count, over a line's columns (Source::Lines)
        QString keptCondition; // which kept rows count (the kept sources); empty: all
        QString itemCondition; // which rows of the item master (i) listingPerItemSql lists; empty: all
        QList<std::pair<Measure, QString>> measures; // the sums, each under its name
        bool indexesMissing = false;                 // read the lines straight through (NOT INDEXED)
    };
    // One row per group with its sums, named as asked, NULL where no line of the group counts. The
    // rows of one group may come in parts (one per book table): group them again to sum them.
    static QString listingSql(const Listing &listing, Source source);
    // What one line of `table` adds to a measure, in loose units, NULL where no term of the measure counts
    // it: over the line's columns (book, EntryType, qty, deal, pack, item_nm) under `alias`, which may
    // also name a row that sums lines of one book, kind, pack and medicine with the lines' column names.
    // It reads the kind as stored (such a row keeps no bill type): the caller leaves the estimates out
    // (StockBooks::isEstimate), as every other statement here does itself.
    static QString lineMeasureSql(Measure measure, const QString &table, const QString &alias);
    // The loose units in one pack of a line: its own pack, else its medicine's, by the one rule
    // (PackUnits::countedUnits); `pack` and `item` are SQL over the line's columns.
    static QString unitsPerPackSql(const QString &pack, const QString &item);

    // The kept rows of the books less those of the lines dated on or after :asOnNext (Source::Kept
    // without :asOnNext), summed per kept key: item_nm, batch_no, expiry_dt, pack, Book, EntryType, Qty,
    // Deal, QtyLines, Lines.
    static QString keptRows(Source source);
    // The same rows in two parts, for a statement that reads them more than once or beside other tables:
    // the WITH clause to put ahead of that statement (empty for Source::Kept), and the rows as a table
    // to name in its FROM (BatchStock itself for Source::Kept).
    // `lineCondition` narrows the later lines taken (over a line's columns; empty: all of them), for a
    // statement that reads only the kept rows of some medicines.
    static QString keptWith(Source source, const QString &lineCondition = QString());
    static QString keptTable(Source source);

    // The listing of a kept source per row of the item master: a row per item row and group of its
    // medicine's kept rows (the columns of groupBy beyond item_nm), with the item's rowid as item_row,
    // the group's columns and the sums. keptCondition names the kept row's columns under k (k.batch_no),
    // as the item master has columns of the same names. Driven by the item master, each medicine's kept
    // rows read through ix_batchstock in the index's order: the groups need no sort and no look-up of
    // their medicine afterwards. A medicine without a kept row that counts has no row; item rows that share
    // a name in any letter case each get its sums, as a join of the listing on the name gives them. The
    // statement reads keptTable(source): keptWith(source) goes ahead of the statement it is part of.
    static QString listingPerItemSql(const Listing &listing, Source source);
    // One sum of the listing over the kept rows that `condition` keeps (under k), as a scalar statement
    // (NULL where no kept row counts); it reads keptTable(source) as listingPerItemSql does.
    static QString keptSumSql(Measure measure, Source source, const QString &condition);

    // The medicine's stock in loose units: its opening stock and every batch's, counting the lines
    // dated on or before upTo (every line when upTo is not valid, read from the kept batch stock). Null when
    // neither an opening stock nor a line counts.
    static QVariant ofItem(const QString &item, const QDate &upTo = {});
    // One batch's stock in loose units, as above without the opening stock.
    static QVariant ofBatch(const QString &item, const QString &batch, const QDate &upTo = {});
    // What one stored line of `table` (by its AutoNo) moves, in loose units with its sign as the balance
    // counts it: 0 for an estimate and for a line no term counts. A line changed in its boxes is weighed
    // against its batch's balance with this put back.
    static double ofLine(const QString &table, qint64 autoNo);
    // Those two figures as statements, for whatever runs them on a connection of its own; values :item,
    // :batch for a batch, and :dtNext (the day after the last day counted) when dated.
    static QString itemSql(bool dated);
    static QString batchSql(bool dated);
    // The same figure of the medicine read from the kept batch stock (every date).
    static QVariant keptOfItem(const QString &item);

    struct Batch {
        QString batchNo;
        double stock = 0;
    };
    // The medicine's batches with stock above 0 in loose units, by batch number.
    static QList<Batch> batchesInStock(const QString &item, const QDate &upTo = {});
    // That list as a statement with columns batch_no and stock; values :item, and :dtNext (the day after
    // the last day counted) when dated.
    static QString batchesSql(bool dated);
    // The same list counting every date, from the kept batch stock (the same figures; a medicine of many
    // lines costs no more than one of few), or from the lines where the file does not keep it yet.
    static QString keptBatchesSql();
    static QString everyDateBatchesSql();
    static Sql::Binds binds(const QString &item, const QDate &upTo = {});

    // A stock in loose units shown in packs of `pack`, the loose units left over after a " + ":
    // 63 of "10X10" -> "6 + 3 loose", 60 -> "6", -15 -> "-(1 + 5 loose)"; a pack of one unit shows
    // the units as they are.
    static QString packsText(double units, const QString &pack);
    // The same as SQL over a figure and a pack (each a column, a bound value or an expression).
    static QString packsTextSql(const QString &units, const QString &pack);
    // The same for every row of the statement `rows`: a statement of its columns and the text as column
    // `packs` (`units` and `pack` over its columns or bound values; no column of `rows` may be named v, pk,
    // u, n, s, a, p, l or packs, the names of the steps). Several times faster than packsTextSql in a list
    // of many rows, where SQLite runs its subquery again for each row.
    static QString packsTextOver(const QString &rows, const QString &units, const QString &pack);
};
