#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The books of lines that move goods in and out of the shop, as the tables store them: the purchase
// lines, the retail and the wholesale lines that share `sale` (told apart by SaleKind), and the oldest
// wholesale table. The kept batch stock sums each book's lines per medicine, batch, expiry, pack and
// kind; which kinds add or take away, and in which unit, is the stock's sign set (StockMovements),
// which names these books.
namespace StockBooks
{
struct Book {
    QString name;  // "Purchase", "Retail", "Wholesale", "OldestWholesale"
    QString table; // "purch", "sale", "WholeSale"
};

// Every book, in a fixed order.
const QList<Book> &all();
// The tables the books are kept from, each once.
QStringList tables();
// The book a line of `table` belongs to, as SQL over its columns prefixed with `row` ("new.", "s." or
// ""): a literal for a table of one book, else by SaleKind (a line without one is the counter's).
QString bookOf(const QString &table, const QString &row = QString());
} // namespace StockBooks
