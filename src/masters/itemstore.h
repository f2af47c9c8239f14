#pragma once
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

// One medicine as the item master keeps it (table item). Texts as typed; numbers already read from
// their boxes.
struct ItemRecord {
    QString name, salt, company, barcode, strength, itemClass, pack, hsn, schedule, myItem;
    double minStock = 0, purchaseRate = 0, saleRate = 0, wholesaleRate = 0, taxPer = 0, mrp = 0,
           openingBalance = 0, reorderLevel = 0, p1 = 0, p2 = 0;
    bool taxOnMrp = false;
};

// The medicine list and its look-up lists: what the item master reads and writes, apart from its screen.
namespace ItemStore
{

// Longest texts the item master's boxes take: the item table's column sizes.
inline constexpr int NameLength = 35, SaltLength = 255, CompanyLength = 35, BarcodeLength = 25,
                     StrengthLength = 8, PackLength = 8, ClassLength = 50, HsnLength = 10, NumberLength = 8,
                     ScheduleLength = 2, MyItemLength = 1;

// Replaces every medicine named `oldName`, and any of the item's own name, by `item`: one row per name
// (one transaction: a refused insert keeps the old rows). The sale rate is always the MRP; the save
// date is today.
void save(const QString &oldName, const ItemRecord &item);
// Removes every medicine of that name.
void remove(const QString &name);
// How many medicines carry that name.
int count(const QString &name);
// How many medicines carry `name` without being `except` (names compare without regard to case).
int countOther(const QString &name, const QString &except);
// The refusal that keeps a medicine named by purchase or sale lines from being deleted; empty when
// nothing names it.
QString deleteRefusal(const QString &name);
// The first medicine of that name as stored (columns looked up by name without regard to case).
std::optional<QSqlRecord> find(const QString &name);
// The grid's rows: every medicine whose name begins with `prefix` (all for an empty one), by name;
// columns item_nm, SaltName, Strength, pack, ItemType, P1, P2, BarCode.
QSqlQuery gridRows(const QString &prefix);
// One page of those rows, each as its cells' texts: `count` lines from line `offset` (0-based) on, so the
// grid lists the first medicines at once and the rest as the operator scrolls.
QList<QStringList> gridPage(const QString &prefix, int offset, int count);

// Pick lists of the salt, company and class boxes, one name column each, in name order.
QSqlQuery saltNames();
QSqlQuery companyNames();
QSqlQuery classNames();
bool saltExists(const QString &salt);
bool companyExists(const QString &company);
void createSalt(const QString &salt);
void createCompany(const QString &company);

} // namespace ItemStore
