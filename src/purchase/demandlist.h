#pragma once
#include <QSqlQuery>
#include <QString>
#include <QStringList>

// The shop's list of medicines to order (table DemandEntry) and the "$$" mark that the item master
// carries while a medicine is on it. Every change of the list and of the marks runs as one transaction,
// so the mark always means "on the list".
class DemandList
{
  public:
    // The medicines offered for the list, as "name-pack-mark", with the name as bound value. An empty
    // search lists every medicine; otherwise names beginning with the text, and when asked salt names
    // and companies beginning with it too.
    static QSqlQuery items(const QString &search = QString(), bool bySalt = false, bool byCompany = false);
    // The company of a medicine in the item master; empty when there is none.
    static QString companyOf(const QString &item);
    static bool isOnList(const QString &item);
    // Replaces the medicine's row (if any) by a new one, the newest of the list, and marks the medicine.
    static void save(const QString &item, double qty, const QString &company);
    // Takes these medicines off the list and clears their marks.
    static void remove(const QStringList &items);
    // Empties the list and clears every mark.
    static void clear();
    // The rows the grid shows: medicines of the item master, newest first (company, item_nm, Qty).
    static QSqlQuery gridRows();
    // The whole list as exported and printed: every column of DemandEntry, by company and name.
    static QSqlQuery allRows();
    // The description and company of one listed medicine, for taking a grid row back into the boxes.
    static QSqlQuery listedItem(const QString &item);
};
