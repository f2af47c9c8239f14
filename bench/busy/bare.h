#pragma once
#include <QString>
#include <QStringList>
#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// The best bare SQLite statements for the answers the screens give, on a connection of their own to the
// same database: prepared once, stepped through the C interface, every column read as text, with the
// program's SQL functions; the stock and finish statements are the program's own. Each call returns its time in milliseconds.
class Bare
{
  public:
    explicit Bare(QString file) : path(std::move(file)) {}
    ~Bare();

    double signIn();                         // the account row and its password hash checked
    double itemList();                       // every medicine, name order (the sale screen's item list)
    double purchaseLists();                  // the item list and the suppliers (the purchase screen's lists)
    double itemSearch(const QString &typed); // medicines whose name begins with the text: name index range
    double pickItem(const QString &item);    // the item row, its batches with stock, its stock to today
    double pickBatch(const QString &item, const QString &batch);  // the batch's MRP, expiry and sale rate
    double batchStock(const QString &item, const QString &batch); // the batch's stock to today
    double nextBillNo();
    // One sale line stored (a kind of its own, so no screen sees it) and the bill's lines read back;
    // with `finish` also the bill's header and figures in the same transaction.
    double saveLine(const QString &item, const QString &batch, bool finish);
    double recentBills();                    // the newest retail bills, one screenful
    double billLines(const QString &billNo); // a bill of today with every column
    double masterPage();                     // the first page of them, as the screen lists at once
    double masterList();                     // the item master's rows, every medicine

    // The batch numbers the bare batch list gives for the medicine, to hold against the screen's list.
    QStringList batchNumbers(const QString &item);

    // The medicines bought most often, for the bench to sell.
    QStringList popularItems(int count);
    int count(const char *table);
    // The newest stored sale line's row id (the screens and the bare side write lines of the same table):
    // a save that stored its line leaves a larger one.
    qint64 lastLine();
    void addMedicines(int count);

  private:
    sqlite3 *db();
    sqlite3_stmt *statement(const char *sql);
    // Steps a bound statement through, reading every column as text; returns the rows.
    int readAll(sqlite3_stmt *s);
    void exec(const char *sql);

    QString path;
    sqlite3 *handle = nullptr;
    std::map<std::string, sqlite3_stmt *> prepared;
    int bareBills = 0;
};
