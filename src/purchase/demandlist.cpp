#include "demandlist.h"

#include "core/likepattern.h"
#include "core/sql.h"

namespace
{
const char *AllItems = R"(
    SELECT DISTINCT item_nm,
           item_nm || '-' || coalesce(pack, '1') || '-' || coalesce(DemandStatus, '') AS ItemDesc
    FROM item ORDER BY item_nm)";
const char *SearchItems = R"(
    SELECT DISTINCT item_nm,
           item_nm || '-' || coalesce(pack, '1') || '-' || coalesce(DemandStatus, '') AS ItemDesc
    FROM item
    WHERE item_nm LIKE :name ESCAPE '\'
       OR (:bySalt = 1 AND SaltName LIKE :salt ESCAPE '\')
       OR (:byCompany = 1 AND Company LIKE :company ESCAPE '\')
    ORDER BY item_nm)";
const char *CompanyOf = "SELECT Company FROM item WHERE item_nm = :item";
const char *CountOnList = "SELECT count(*) FROM DemandEntry WHERE Item_nm = :item";
const char *DeleteRow = "DELETE FROM DemandEntry WHERE Item_nm = :item";
const char *InsertRow = "INSERT INTO DemandEntry (Item_nm, Qty, Company) VALUES (:item, :qty, :company)";
const char *Mark = "UPDATE item SET DemandStatus = '$$' WHERE item_nm = :item";
const char *Unmark = "UPDATE item SET DemandStatus = '' WHERE item_nm = :item";
const char *DeleteAll = "DELETE FROM DemandEntry";
const char *UnmarkAll = "UPDATE item SET DemandStatus = '' WHERE DemandStatus = '$$'";
const char *GridRows = R"(
    SELECT i.Company AS company, d.Item_nm AS item_nm, d.Qty AS Qty
    FROM DemandEntry d JOIN item i ON d.Item_nm = i.item_nm
    ORDER BY d.AutoNo DESC)";
const char *AllRows = R"(
    SELECT Doc_Dt, Item_nm, Company, Pack, Strength, Qty, AutoNo FROM DemandEntry
    ORDER BY Company, Item_nm)";
const char *ListedItem = R"(
    SELECT i.Company AS company,
           i.item_nm || '-' || coalesce(i.pack, '1') || '-' || coalesce(i.DemandStatus, '') AS ItemDesc
    FROM DemandEntry d JOIN item i ON d.Item_nm = i.item_nm
    WHERE i.item_nm = :item)";
} // namespace

QSqlQuery DemandList::items(const QString &search, bool bySalt, bool byCompany)
{
    if (search.isEmpty()) return Sql::exec(AllItems);
    return Sql::exec(SearchItems, {{":name", LikePattern::startsWith(search)},
                                   {":salt", LikePattern::startsWith(search)},
                                   {":company", LikePattern::startsWith(search)},
                                   {":bySalt", bySalt ? 1 : 0},
                                   {":byCompany", byCompany ? 1 : 0}});
}

QString DemandList::companyOf(const QString &item)
{
    return Sql::scalar(CompanyOf, {{":item", item}}).toString();
}

bool DemandList::isOnList(const QString &item)
{
    return Sql::scalar(CountOnList, {{":item", item}}).toInt() > 0;
}

void DemandList::save(const QString &item, double qty, const QString &company)
{
    Sql::Transaction t;
    Sql::exec(DeleteRow, {{":item", item}});
    Sql::exec(InsertRow, {{":item", item}, {":qty", qty}, {":company", company}});
    Sql::exec(Mark, {{":item", item}});
    t.commit();
}

void DemandList::remove(const QStringList &items)
{
    Sql::Transaction t;
    for (const QString &item : items) {
        Sql::exec(DeleteRow, {{":item", item}});
        Sql::exec(Unmark, {{":item", item}});
    }
    t.commit();
}

void DemandList::clear()
{
    Sql::Transaction t;
    Sql::exec(DeleteAll);
    Sql::exec(UnmarkAll);
    t.commit();
}

QSqlQuery DemandList::gridRows()
{
    return Sql::exec(GridRows);
}

QSqlQuery DemandList::allRows()
{
    return Sql::exec(AllRows);
}

QSqlQuery DemandList::listedItem(const QString &item)
{
    return Sql::exec(ListedItem, {{":item", item}});
}
