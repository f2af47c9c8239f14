#pragma once
#include "billing/billkey.h"
#include "linetableplan.h"

#include <QStringList>

// Gives a saved bill a new number, date and party: its lines, and the per-bill rows that belong to
// it (round-off and special discount on the purchase side), all together.
class BillChange {
public:
    BillChange(LineTablePlan spec, QStringList perBillTables = {})
        : spec(std::move(spec)), perBillTables(std::move(perBillTables))
    {
    }
    static BillChange purchase()
    {
        return BillChange(LineTablePlan::purchase(), {QStringLiteral("PurchRound"), QStringLiteral("PurchSplDisc")});
    }

    // Returns the number of lines changed.
    int change(const BillKey &old, const QString &newDocNo, const QDate &newDt, const QString &newParty) const;

private:
    LineTablePlan spec;
    QStringList perBillTables;
};
