#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The books of lines that move goods in and out of the shop, as the tables store them: the purchase
// lines, the retail and the wholesale lines that share `sale` (told apart by SaleKind), and the oldest
// wholesale table. The kept batch stock sums each book's lines per medicine, batch, expiry, pack and
// kind (stockKindOf); which kinds add or take away, and in which unit, is the stock's sign set
// (StockMovements), which names these books.
namespace StockBooks
{
struct Book {
    QString name;   // "Purchase", "Retail", "Wholesale", "OldestWholesale"
    QString table;  // "purch", "sale", "WholeSale"
    bool estimates; // its lines are bills to buyers, of which some may be estimates
};

// Every book, in a fixed order.
const QList<Book> &all();
// The tables the books are kept from, each once.
QStringList tables();
// The book a line of `table` belongs to, as SQL over its columns prefixed with `row` ("new.", "s." or
// ""): a literal for a table of one book, else by SaleKind (a line without one is the counter's).
QString bookOf(const QString &table, const QString &row = QString());

// The one spelling of "this sale line is an estimate", as an SQL condition over a line's columns prefixed
// with `row` ("new.", "s." or ""): its kind (EntryType) is "E" (Estimate Entry), or its bill's type is
// "Estimate" (a bill of Sale Entry typed so, whatever its kind), in any letter case. Never NULL, so NOT
// of it keeps every line that is no estimate. An estimate is no sale and moves no stock.
QString isEstimate(const QString &row = QString());
// Which lines of a book count as what, for every figure that adds lines up as sales or purchases (the GST
// registers and ledger, profit and loss, the income statement, the kept monthly sales, the sale statements),
// so that a line counts in the sales and in their cost together or in neither. In a book of bills to buyers
// an estimate (above) is no sale, a line of kind "R" is a return and every other line is a sale, whatever
// its kind says besides ("P", the wholesale screens' "S", the empty kind an earlier make or another tool
// wrote). In the purchase book a line of kind "S" is a free sample, no purchase; "R" is a return and every
// other line a purchase. `row` prefixes the columns as above.
//
// The line counts at all (a sale or a return; a purchase or a return): never NULL.
QString isCounted(const QString &table, const QString &row = QString());
// The line is a return (kind "R", in the column's letter case rules).
QString isReturn(const QString &row = QString());
// The line counts and is no return: a sale in a book of bills to buyers, a purchase (a bill's or a
// challan's) in the purchase book, whatever its kind says besides (none, "P", "S" of the wholesale screens,
// any other letter). Never NULL. Every figure that lists or sums sales apart from returns asks this.
QString isBill(const QString &table, const QString &row = QString());
// The kind, as the stock reads a line of `table` (stockKindOf) and keeps it, under which the line never
// counts: "E" (an estimate) in a book of bills to buyers, "S" (a free sample) in the purchase book. With
// the return's kind "R" the stock's sign set tells every kind apart by these two: any other kind, none
// too, is the book's bill (isBill).
QString uncountedKind(const QString &table);
// -1.0 for a return, 1.0 for every other line.
QString sign(const QString &row = QString());
// The kind of the stock's sign set (StockMovements) a counted line moves goods as: "R" for a return, "P"
// for every other counted line; for a line that does not count, its kind as the stock reads it
// (stockKindOf). A sale of an odd kind so costs what it took out as a sale of its book does.
QString countedKind(const QString &table, const QString &row = QString());
// The kind of a line of `table` as the stock reads it: "E" for an estimate of a book of bills to buyers, else
// its EntryType as stored; SQL over the line's columns prefixed with `row`. The purchase lines carry no
// estimates, so theirs is the column itself (which the stock index holds).
QString stockKindOf(const QString &table, const QString &row = QString());
} // namespace StockBooks
