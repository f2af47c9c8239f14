#include "billsearch.h"

#include "core/dates.h"
#include "core/sql.h"

namespace {
const char *BillsOfKind = R"(
    SELECT DISTINCT dt, doc_no, emp_id FROM %1 WHERE EntryType = :kind ORDER BY dt, doc_no, emp_id)";
const char *LinesOfBill = R"(
    SELECT * FROM %1 WHERE doc_no = :docNo AND dt = :dt AND emp_id = :party AND EntryType = :kind
    ORDER BY AutoNo)";
const char *LineByNo = "SELECT * FROM %1 WHERE AutoNo = :autoNo";
const char *PartyOfBill = R"(
    SELECT emp_id FROM %1 WHERE doc_no = :docNo AND dt = :dt AND EntryType = :kind ORDER BY AutoNo LIMIT 1)";
} // namespace

QList<BillKey> BillSearch::bills(const QString &kind) const
{
    QList<BillKey> out;
    QSqlQuery q = Sql::exec(QString::fromLatin1(BillsOfKind).arg(spec.table), {{":kind", kind}});
    while (q.next())
        out.append({q.value(1).toString(), Dates::fromIso(q.value(0).toString()), q.value(2).toString(), kind});
    return out;
}

QList<QSqlRecord> BillSearch::lines(const BillKey &bill) const
{
    QList<QSqlRecord> out;
    QSqlQuery q = Sql::exec(QString::fromLatin1(LinesOfBill).arg(spec.table), {{":docNo", bill.docNo},
                                                                               {":dt", Dates::bind(bill.dt)},
                                                                               {":party", bill.party},
                                                                               {":kind", bill.kind}});
    while (q.next()) out.append(q.record());
    return out;
}

std::optional<QSqlRecord> BillSearch::line(qint64 autoNo) const
{
    QSqlQuery q = Sql::exec(QString::fromLatin1(LineByNo).arg(spec.table), {{":autoNo", autoNo}});
    if (q.next()) return q.record();
    return std::nullopt;
}

std::optional<QString> BillSearch::partyOf(const QString &docNo, const QDate &dt, const QString &kind) const
{
    const QVariant v = Sql::scalar(QString::fromLatin1(PartyOfBill).arg(spec.table),
                                   {{":docNo", docNo}, {":dt", Dates::bind(dt)}, {":kind", kind}});
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}
