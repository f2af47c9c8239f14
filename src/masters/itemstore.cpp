/*
 * Reads and writes the item table and the salt and company lists through fixed SQL with bound
 * values. Saving a medicine deletes its rows and inserts a fresh one in a single transaction; the
 * other writes are single statements. The grid's rows come through readOnce: gridRows hands the
 * open query to the caller, while gridPage copies one page out as texts. Neither save nor remove
 * calls count, countOther or deleteRefusal, so a caller that wants those checks must make them
 * first.
 */
#include "itemstore.h"
#include "core/likepattern.h"
#include "core/apperror.h"
#include "core/dates.h"
#include "core/sql.h"

#include <QSqlError>

namespace ItemStore
{
namespace
{

const char *const DeleteItem = R"(DELETE FROM item WHERE item_nm = :name)";
// Since save deletes the old row before inserting, an item column missing from this list loses its
// stored value at every save. A new column therefore has to be added here and in save, and in
// FindItem if the screen is to show it.
const char *const InsertItem = R"(
INSERT INTO item (item_nm, SaltName, Company, min_stk, Strength, p_rate, vat_per, ope_bal, pack, s_rate, MRP,
                  re_order, WholeSaleRate, TaxOnMRPYN, MyItem, HSN, DSch, ItemType, CreateDate, P1, P2, BarCode)
VALUES (:name, :salt, :company, :minStk, :strength, :pRate, :vat, :opening, :pack, :sRate, :mrp,
        :reorder, :wsr, :taxOnMrp, :myItem, :hsn, :sch, :class, :today, :p1, :p2, :barcode))";
const char *const CountItem = R"(SELECT count(*) FROM item WHERE item_nm = :name)";
// The second condition leaves out the medicine being edited: saving ABC under its own name gives
// 0, while renaming ABC to an existing XYZ counts the XYZ row.
const char *const CountOther = R"(SELECT count(*) FROM item WHERE item_nm = :name AND item_nm <> :except)";
const char *const SaleLines = R"(SELECT count(*) FROM sale WHERE item_nm = :name)";
const char *const OldWholesaleLines = R"(SELECT count(*) FROM WholeSale WHERE item_nm = :name)";
const char *const PurchaseLines = R"(SELECT count(*) FROM purch WHERE item_nm = :name)";
const char *const FindItem = R"(
SELECT item_nm, SaltName, Company, min_stk, Strength, p_rate, vat_per, ope_bal, pack, s_rate, MRP, re_order,
       WholeSaleRate, HSN, ItemType, DSch, MyItem, P1, P2, BarCode, TaxOnMRPYN
FROM item WHERE item_nm = :name LIMIT 1)";
const char *const AllRows = R"(
SELECT item_nm, SaltName, Strength, pack, ItemType, P1, P2, BarCode FROM item ORDER BY item_nm)";
// ESCAPE makes the backslash the mark for a literal % or _, so the bound pattern must be built
// with that same character.
const char *const RowsFrom = R"(
SELECT item_nm, SaltName, Strength, pack, ItemType, P1, P2, BarCode FROM item
WHERE item_nm LIKE :pattern ESCAPE '\' ORDER BY item_nm)";
// The same lists a page at a time (the name index gives the order, so a page costs its own rows).
const char *const AllRowsPage = R"(
SELECT item_nm, SaltName, Strength, pack, ItemType, P1, P2, BarCode FROM item ORDER BY item_nm
LIMIT :count OFFSET :offset)";
// OFFSET counts rows afresh at each call. A medicine added or removed between two pages shifts the
// later ones, so a list that has changed should be read again from offset 0.
const char *const RowsFromPage = R"(
SELECT item_nm, SaltName, Strength, pack, ItemType, P1, P2, BarCode FROM item
WHERE item_nm LIKE :pattern ESCAPE '\' ORDER BY item_nm LIMIT :count OFFSET :offset)";

const char *const SaltList = R"(SELECT SaltName FROM SaltMaster ORDER BY SaltName)";
const char *const CompanyList = R"(SELECT Company FROM CompanyMaster ORDER BY Company)";
// Classes are read from the medicines themselves, so a class appears with its first medicine and
// disappears with its last.
const char *const ClassList = R"(SELECT DISTINCT ItemType FROM item ORDER BY ItemType)";
const char *const SaltCount = R"(SELECT count(*) FROM SaltMaster WHERE SaltName = :name)";
const char *const CompanyCount = R"(SELECT count(*) FROM CompanyMaster WHERE Company = :name)";
const char *const SaltInsert = R"(INSERT INTO SaltMaster (SaltName) VALUES (:name))";
const char *const CompanyInsert = R"(INSERT INTO CompanyMaster (Company) VALUES (:name))";

[[noreturn]] void refused(const QSqlQuery &q, const char *sql)
{
    // The driver's own message is preferred; the general Qt text stands in when the driver gives
    // none. A native code that is not a number becomes 0.
    const QSqlError e = q.lastError();
    throw DbError(e.nativeErrorCode().toLong(), e.databaseText().isEmpty() ? e.text() : e.databaseText(),
                  QString::fromUtf8(sql));
}

// The grid reads its rows once, front to back: a forward-only query keeps no copy of the rows read,
// which halves the time to list 50,000 medicines.
QSqlQuery readOnce(const char *sql, const Sql::Binds &binds = {})
{
    QSqlQuery q(Sql::db());
    // This has to be set before the query is executed. Afterwards the result can only be stepped
    // forward, so a caller that needs a row again must run the query again.
    q.setForwardOnly(true);
    if (!q.prepare(QString::fromUtf8(sql))) refused(q, sql);
    for (const auto &[name, value] : binds)
        q.bindValue(name, value);
    if (!q.exec()) refused(q, sql);
    return q;
}

} // namespace

void save(const QString &oldName, const ItemRecord &r)
{
    // Leaving before commit, as when the insert throws, undoes both deletes.
    Sql::Transaction t;
    // Both deletes must come before the insert, or the second would remove the new row as well.
    // Renaming ABC to XYZ removes ABC, then any XYZ already there, and leaves one XYZ row.
    Sql::exec(DeleteItem, {{":name", oldName}});
    Sql::exec(DeleteItem, {{":name", r.name}});
    Sql::exec(InsertItem, {{":name", r.name},
                           {":salt", r.salt},
                           {":company", r.company},
                           {":minStk", r.minStock},
                           {":strength", r.strength},
                           {":pRate", r.purchaseRate},
                           {":vat", r.taxPer},
                           {":opening", r.openingBalance},
                           {":pack", r.pack},
                           {":sRate", r.mrp},
                           {":mrp", r.mrp},
                           {":reorder", r.reorderLevel},
                           {":wsr", r.wholesaleRate},
                           {":taxOnMrp", r.taxOnMrp ? "Y" : "N"},
                           {":myItem", r.myItem},
                           {":hsn", r.hsn},
                           {":sch", r.schedule},
                           {":class", r.itemClass},
                           {":today", Dates::bind(QDate::currentDate())},
                           {":p1", r.p1},
                           {":p2", r.p2},
                           {":barcode", r.barcode}});
    t.commit();
}

void remove(const QString &name)
{
    // Nothing is checked here; deleteRefusal has to be asked beforehand.
    Sql::exec(DeleteItem, {{":name", name}});
}

int count(const QString &name)
{
    return Sql::scalar(CountItem, {{":name", name}}).toInt();
}

int countOther(const QString &name, const QString &except)
{
    return Sql::scalar(CountOther, {{":name", name}, {":except", except}}).toInt();
}

QString deleteRefusal(const QString &name)
{
    // The order decides which refusal is shown, as the first table with a line ends the search. A
    // medicine with both sale and purchase lines gets the sale text, and the purchase text only
    // once its sale lines are gone.
    const std::pair<const char *, const char *> guards[] = {
        {SaleLines, "Can't be Deleted. Delete entry from sale first."},
        {OldWholesaleLines, "Can't be Deleted. Delete entry from whole sale first."},
        {PurchaseLines, "Can't be Deleted. Delete entry from purchase first."}};
    for (const auto &[sql, refusal] : guards)
        if (Sql::scalar(sql, {{":name", name}}).toInt() > 0) return QString::fromUtf8(refusal);
    return QString();
}

std::optional<QSqlRecord> find(const QString &name)
{
    QSqlQuery q = Sql::exec(FindItem, {{":name", name}});
    if (!q.next()) return std::nullopt;
    // The record carries its own values, so it stays usable after the query is gone.
    return q.record();
}

QSqlQuery gridRows(const QString &prefix)
{
    // An empty prefix takes the statement without LIKE, which needs no pattern.
    if (prefix.isEmpty()) return readOnce(AllRows);
    return readOnce(RowsFrom, {{":pattern", LikePattern::startsWith(prefix)}});
}

QList<QStringList> gridPage(const QString &prefix, int offset, int count)
{
    // With offset 100 and count 50 this returns the 101st to the 150th line. Fewer than count
    // lines means the end of the list was reached, and an offset past the end gives an empty list.
    const Sql::Binds page = {{":count", count}, {":offset", offset}};
    QSqlQuery q =
        prefix.isEmpty()
            ? readOnce(AllRowsPage, page)
            : readOnce(RowsFromPage, {{":pattern", LikePattern::startsWith(prefix)}, page[0], page[1]});
    QList<QStringList> lines;
    const int cols = q.record().count();
    while (q.next()) {
        QStringList cells;
        cells.reserve(cols);
        for (int c = 0; c < cols; ++c)
            cells << (q.isNull(c) ? QString() : q.value(c).toString());
        lines << cells;
    }
    return lines;
}

QSqlQuery saltNames()
{
    return Sql::exec(SaltList);
}
QSqlQuery companyNames()
{
    return Sql::exec(CompanyList);
}
QSqlQuery classNames()
{
    return Sql::exec(ClassList);
}
bool saltExists(const QString &salt)
{
    return Sql::scalar(SaltCount, {{":name", salt}}).toInt() > 0;
}
bool companyExists(const QString &company)
{
    return Sql::scalar(CompanyCount, {{":name", company}}).toInt() > 0;
}
void createSalt(const QString &salt)
{
    // Inserts without looking for the same name; saltExists is the test to make first, as
    // companyExists is for createCompany.
    Sql::exec(SaltInsert, {{":name", salt}});
}
void createCompany(const QString &company)
{
    Sql::exec(CompanyInsert, {{":name", company}});
}

} // namespace ItemStore
