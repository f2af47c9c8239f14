#include "itemlookup.h"

#include "core/likepattern.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"

#include <QSqlQuery>

namespace
{

// LIKE matches the beginning without regard to case; the typed text is bound, so its quotes are harmless,
// and escaped, so a typed "%" or "_" is only a character.
const char *const ItemListSql = R"(
SELECT DISTINCT item_nm, item_nm || '-' || coalesce(pack, '1') AS ItemDesc FROM item
 WHERE (:all = 1 OR item_nm || '-' || coalesce(pack, '1') LIKE :pattern ESCAPE '\'
        OR (:salt = 1 AND SaltName LIKE :pattern ESCAPE '\') OR (:company = 1 AND Company LIKE :pattern ESCAPE '\'))
   AND (:mine = 0 OR MyItem = 'Y')
 ORDER BY item_nm)";

// The name search alone, as a range of the label index (case folded as NOCASE folds it) narrowed by the
// same LIKE, so each letter typed reads the few medicines it can match instead of every one.
const char *const ItemNameRangeSql = R"(
SELECT DISTINCT item_nm, item_nm || '-' || coalesce(pack, '1') AS ItemDesc FROM item
 WHERE (item_nm || '-' || coalesce(pack, '1')) COLLATE NOCASE >= :low
   AND (item_nm || '-' || coalesce(pack, '1')) COLLATE NOCASE < :high
   AND item_nm || '-' || coalesce(pack, '1') LIKE :pattern ESCAPE '\'
   AND (:mine = 0 OR MyItem = 'Y')
 ORDER BY item_nm)";

// Typed text without a "-" can only match within the name (the label is the name, "-", the pack), so the
// name index answers it, already in the list's order.
const char *const ItemNameOnlyRangeSql = R"(
SELECT DISTINCT item_nm, item_nm || '-' || coalesce(pack, '1') AS ItemDesc FROM item
 WHERE item_nm >= :low AND item_nm < :high
   AND item_nm LIKE :pattern ESCAPE '\'
   AND (:mine = 0 OR MyItem = 'Y')
 ORDER BY item_nm)";

const char *const ItemByBarcodeSql = R"(
SELECT S_rate, p_rate, pack, vat_per, MRP, item_nm, P1, P2 FROM item WHERE BarCode = :barcode LIMIT 1)";
const char *const ItemByNameSql = R"(
SELECT S_rate, p_rate, pack, vat_per, MRP, item_nm, P1, P2 FROM item WHERE item_nm = :item LIMIT 1)";

std::optional<ItemLookup::ItemRow> first(QSqlQuery q)
{
    if (!q.next()) return std::nullopt;
    return ItemLookup::ItemRow{q.value(5).toString(),
                               q.value(0),
                               q.value(1),
                               q.value(2),
                               q.value(3),
                               q.value(4),
                               q.value(6),
                               q.value(7)};
}

} // namespace

std::optional<std::pair<QString, QString>> ItemLookup::labelRange(const QString &typed)
{
    if (typed.isEmpty()) return std::nullopt;
    // NOCASE folds ASCII capitals only, as LIKE does; fold the same way, then the first text past every
    // text that begins with it is the last character's successor.
    QString low = typed;
    for (QChar &c : low)
        if (c.unicode() < 128) c = c.toLower();
    const char16_t last = low.back().unicode();
    if (QChar::isSurrogate(last) || last == 0xFFFF) return std::nullopt;
    QString high = low;
    high.back() = QChar(char16_t(last + 1));
    return std::pair{low, high};
}

QSqlQuery ItemLookup::listQuery(const QString &typed, bool saltSearch, bool companySearch)
{
    const auto range = saltSearch || companySearch ? std::nullopt : labelRange(typed);
    if (range)
        return Sql::execForward(typed.contains(QLatin1Char('-')) ? ItemNameRangeSql : ItemNameOnlyRangeSql,
                                {{":low", range->first},
                                 {":high", range->second},
                                 {":pattern", LikePattern::startsWith(typed)},
                                 {":mine", MdlKorvane::ItemFilter.trimmed().isEmpty() ? 0 : 1}});
    return Sql::execForward(ItemListSql, {{":all", typed.isNull() ? 1 : 0},
                                          {":pattern", LikePattern::startsWith(typed)},
                                          {":salt", saltSearch ? 1 : 0},
                                          {":company", companySearch ? 1 : 0},
                                          {":mine", MdlKorvane::ItemFilter.trimmed().isEmpty() ? 0 : 1}});
}

QList<ItemLookup::ListRow> ItemLookup::list(const QString &typed, bool saltSearch, bool companySearch)
{
    QList<ListRow> rows;
    QSqlQuery q = listQuery(typed, saltSearch, companySearch);
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString()});
    return rows;
}

std::optional<ItemLookup::ItemRow> ItemLookup::byBarcode(const QString &barcode)
{
    return first(Sql::exec(ItemByBarcodeSql, {{":barcode", barcode}}));
}

std::optional<ItemLookup::ItemRow> ItemLookup::byName(const QString &itemName)
{
    return first(Sql::exec(ItemByNameSql, {{":item", itemName}}));
}
