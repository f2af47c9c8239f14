#pragma once
#include <QDate>
#include <QString>

// One bill of a bill book: its number, date, party and kind of line ("P", "R", "S", "E"). Which of
// party and kind tell two bills apart is the book's plan (a supplier's bill number is only unique with
// the supplier; a counter bill is all lines of one number and date).
struct BillKey {
    QString docNo;
    QDate dt;
    QString party;
    QString kind;

    bool isComplete() const { return !docNo.isEmpty() && dt.isValid() && !party.isEmpty(); }
    bool operator==(const BillKey &) const = default;
};
