#include "billchange.h"

#include "core/dates.h"
#include "core/sql.h"

#include <QSqlQuery>

namespace {
const char *ChangeLines = R"(
    UPDATE %1 SET doc_no = :newDocNo, dt = :newDt, emp_id = :newParty
    WHERE doc_no = :docNo AND dt = :dt AND emp_id = :party AND EntryType = :kind)";
const char *ChangePerBill = R"(
    UPDATE %1 SET doc_no = :newDocNo, Dt = :newDt, emp_id = :newParty
    WHERE doc_no = :docNo AND Dt = :dt AND emp_id = :party)";
} // namespace

int BillChange::change(const BillKey &old, const QString &newDocNo, const QDate &newDt,
                       const QString &newParty) const
{
    const Sql::Binds binds{{":newDocNo", newDocNo}, {":newDt", Dates::bind(newDt)}, {":newParty", newParty},
                           {":docNo", old.docNo},   {":dt", Dates::bind(old.dt)},   {":party", old.party}};
    Sql::Transaction tx;
    QSqlQuery q = Sql::exec(QString::fromLatin1(ChangeLines).arg(spec.table), binds + Sql::Binds{{":kind", old.kind}});
    const int changed = q.numRowsAffected();
    for (const QString &t : perBillTables) Sql::exec(QString::fromLatin1(ChangePerBill).arg(t), binds);
    tx.commit();
    return changed;
}
