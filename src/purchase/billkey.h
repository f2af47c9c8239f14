#pragma once
#include <QDate>
#include <QString>

// One bill of the purchase or wholesale book: the party's bill number, its date, the party and the
// kind of line ("P", "R", "S"). Two suppliers' bills with the same number and date stay two bills.
struct BillKey {
    QString docNo;
    QDate dt;
    QString party;
    QString kind;

    bool isComplete() const { return !docNo.isEmpty() && dt.isValid() && !party.isEmpty(); }
    bool operator==(const BillKey &) const = default;
};
