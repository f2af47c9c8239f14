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
// The kind of a line of `table` as the stock reads it: "E" for an estimate of a book of bills to buyers, else its
// EntryType as stored; SQL over the line's columns prefixed with `row`. The purchase lines carry no
// estimates, so theirs is the column itself (which the stock index holds).
QString stockKindOf(const QString &table, const QString &row = QString());
} // namespace StockBooks
