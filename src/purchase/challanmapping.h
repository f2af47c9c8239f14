#pragma once
#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>

// Turns a supplier's delivery challans into the supplier's bill: the challan lines take the bill's
// number and date and become bill lines, each keeping its own challan's number and date, and the bill's
// total goes into every one of its lines as the purchase screen's save writes it.
class ChallanMapping
{
  public:
    struct Challan {
        QString number;
        QDate date;
    };
    // The widths the lines can hold.
    static constexpr int BillNoWidth = 20;    // purch.doc_no
    static constexpr int ChallanNoWidth = 12; // purch.ChNo

    // The challan lines (doc_no, dt) of the supplier dated in the period, in the order they were entered.
    static QSqlQuery lines(const QString &party, const QDate &from, const QDate &to);
    // Converts every line of these challans of the supplier in the period into the bill of that number
    // as stored (BillNumber) and writes the bill's totals, all or nothing.
    static void convert(const QString &party, const QDate &from, const QDate &to,
                        const QList<Challan> &challans, const QString &billNo, const QDate &billDate);
};
