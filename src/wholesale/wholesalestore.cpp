#include "wholesalestore.h"

#include "billing/billnumber.h"
#include "core/dates.h"
#include "core/sql.h"

namespace
{
const char *InsertLine = R"(
    INSERT INTO sale (dt, doc_no, type, emp_id, item_nm, qty, rate, batch_no, expiry_dt, st_per, st_amt,
                      amt, net_amt, EntryType, username, Tpt, lr_no, Lr_Dt, form_req, [case], disc_per,
                      disc_amt, deal, MRP, pack, StockQty, salerate, HSN, comp_name, SaleKind)
    VALUES (:dt, :docNo, :type, :party, :item, :qty, :rate, :batch, :expiry, :stPer, :stAmt,
            :amt, :net, :kind, :user, :tpt, :lrNo, :lrDt, :formReq, :caseText, :discPer,
            :discAmt, :deal, :mrp, :pack, :stockQty, :saleRate, :hsn, :company, :book))";
const char *UpdateLine = R"(
    UPDATE sale SET dt = :dt, doc_no = :docNo, type = :type, emp_id = :party, item_nm = :item, qty = :qty,
                    rate = :rate, batch_no = :batch, expiry_dt = :expiry, st_per = :stPer, st_amt = :stAmt,
                    amt = :amt, net_amt = :net, EntryType = :kind, username = :user, Tpt = :tpt, lr_no = :lrNo,
                    Lr_Dt = :lrDt, form_req = :formReq, [case] = :caseText, disc_per = :discPer,
                    disc_amt = :discAmt, deal = :deal, MRP = :mrp, pack = :pack, StockQty = :stockQty,
                    salerate = :saleRate, HSN = :hsn, comp_name = :company
    WHERE AutoNo = :autoNo AND SaleKind = :book)";
// The bill's header into each of its lines; a line that has it already is not written again (its
// triggers would run for nothing).
const char *CopyHeader = R"(
    UPDATE sale SET type = :type, emp_id = :party, Tpt = :tpt, lr_no = :lrNo, Lr_Dt = :lrDt, form_req = :formReq
    WHERE doc_no = :docNo AND dt = :dt AND EntryType = :kind AND SaleKind = :book
      AND (type IS NOT :type OR emp_id IS NOT :party OR Tpt IS NOT :tpt OR lr_no IS NOT :lrNo
           OR Lr_Dt IS NOT :lrDt OR form_req IS NOT :formReq))";
const char *CountBill = "SELECT count(*) FROM sale WHERE dt = :dt AND doc_no IN (:docNo, :docNoStored)";
} // namespace

qint64 WholesaleStore::saveLine(const BillLine &line, const QString &hsn, const QString &company,
                                qint64 replaceAutoNo) const
{
    BillLine l = line;
    l.docNo = BillNumber::stored(line.docNo);
    const Sql::Binds values =
        l.binds() + Sql::Binds{{":hsn", hsn}, {":company", company}, {":book", book.plan().bookValue}};
    Sql::Transaction tx;
    book.storeNumber(keyOf(line));
    qint64 autoNo = 0;
    if (replaceAutoNo > 0) {
        if (Sql::write(UpdateLine, values + Sql::Binds{{":autoNo", replaceAutoNo}}).rows > 0)
            autoNo = replaceAutoNo;
    }
    // A picked line that is gone meanwhile is written anew rather than lost.
    if (autoNo == 0) autoNo = Sql::write(InsertLine, values).lastId;
    Sql::write(CopyHeader, {{":type", l.type},
                            {":party", l.party},
                            {":tpt", l.tpt},
                            {":lrNo", l.lrNo},
                            {":lrDt", Dates::bind(l.lrDt)},
                            {":formReq", l.formReq},
                            {":docNo", l.docNo},
                            {":dt", Dates::bind(l.dt)},
                            {":kind", l.entryType},
                            {":book", book.plan().bookValue}});
    book.recomputeBill(keyOf(l));
    tx.commit();
    return autoNo;
}

int WholesaleStore::countBill(const QString &docNo, const QDate &dt)
{
    return Sql::scalar(CountBill, BillNumber::binds(":docNo", docNo) + Sql::Binds{{":dt", Dates::bind(dt)}})
        .toInt();
}
