#pragma once
#include "billing/billkey.h"
#include "linetableplan.h"

#include <QList>
#include <QSqlRecord>
#include <optional>

// Finds saved bills of one kind and reads their lines back, for the bill search, the bill load,
// the lines grid and the pick of one line.
class BillSearch {
public:
    explicit BillSearch(LineTablePlan spec) : spec(std::move(spec)) {}

    // Every bill of the kind, by date and then bill number.
    QList<BillKey> bills(const QString &kind) const;
    // The lines of one bill, in the order they were saved.
    QList<QSqlRecord> lines(const BillKey &bill) const;
    std::optional<QSqlRecord> line(qint64 autoNo) const;
    // The party whose bill carries this number and date (the first found), for the bill change.
    std::optional<QString> partyOf(const QString &docNo, const QDate &dt, const QString &kind) const;

private:
    LineTablePlan spec;
};
