#include "challanmapping.h"

#include "billing/billnumber.h"
#include "billing/purchasestore.h"
#include "core/dates.h"
#include "core/sql.h"

namespace
{
const char *ChallanLines = R"(
    SELECT doc_no, dt FROM purch
    WHERE emp_id = :party AND date(dt) BETWEEN :from AND :to AND DocType = 'C'
    ORDER BY AutoNo)";
const char *KeepChallan = R"(
    UPDATE purch SET ChDt = dt, ChNo = doc_no
    WHERE emp_id = :party AND date(dt) BETWEEN :from AND :to AND DocType = 'C'
      AND doc_no = :chNo AND date(dt) = :chDt)";
const char *ToBill = R"(
    UPDATE purch SET dt = :billDt, doc_no = :billNo, DocType = 'B'
    WHERE emp_id = :party AND date(dt) BETWEEN :from AND :to AND DocType = 'C'
      AND doc_no = :chNo AND date(dt) = :chDt)";
// The kinds of line the bill holds once the challans are in it, each a bill of its own to total.
const char *BillKinds = R"(
    SELECT DISTINCT EntryType FROM purch WHERE doc_no = :billNo AND dt = :billDt AND emp_id = :party)";
} // namespace

QSqlQuery ChallanMapping::lines(const QString &party, const QDate &from, const QDate &to)
{
    return Sql::exec(ChallanLines,
                     {{":party", party}, {":from", Dates::bind(from)}, {":to", Dates::bind(to)}});
}

void ChallanMapping::convert(const QString &party, const QDate &from, const QDate &to,
                             const QList<Challan> &challans, const QString &typedBillNo,
                             const QDate &billDate)
{
    const QString billNo = BillNumber::stored(typedBillNo);
    Sql::Transaction t;
    // A bill of that number stored by an earlier build with the blank typed takes the number as stored.
    BillBook(BillPlan::purchase()).storeNumber({typedBillNo, billDate, party, QStringLiteral("P")});
    for (const Challan &c : challans) {
        const Sql::Binds which = {{":party", party},
                                  {":from", Dates::bind(from)},
                                  {":to", Dates::bind(to)},
                                  {":chNo", c.number},
                                  {":chDt", Dates::bind(c.date)}};
        Sql::exec(KeepChallan, which);
        Sql::exec(ToBill, which + Sql::Binds{{":billDt", Dates::bind(billDate)}, {":billNo", billNo}});
    }
    // The bill is owed in full at once: its total into every line, the challans' and those of a bill of
    // that number already stored alike, as a line's save writes it.
    const PurchaseStore store;
    QStringList kinds;
    QSqlQuery k =
        Sql::exec(BillKinds, {{":billNo", billNo}, {":billDt", Dates::bind(billDate)}, {":party", party}});
    while (k.next())
        kinds << k.value(0).toString();
    for (const QString &kind : kinds)
        store.writeTotals({billNo, billDate, party, kind});
    t.commit();
}
