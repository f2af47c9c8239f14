/*
 * Writes purchase lines and keeps the rest of their bill in step with them. A save runs in one
 * transaction: the bill number is recorded, a picked line is removed, the new line goes in, the
 * header is copied over the bill's lines, and the totals are worked out last from what is then
 * stored. Figures and line deletion are left to the bill book; the two counting queries only read.
 */
#include "purchasestore.h"
#include "billnumber.h"
#include "purchasesalerate.h"

#include "core/dates.h"
#include "core/sql.h"

namespace
{
const char *MarkOwnItem = "UPDATE item SET myitem = 'Y' WHERE item_nm = :item";
// The kind must match as well as the AutoNo, so a line of another kind is left alone.
const char *DeletePicked = "DELETE FROM purch WHERE AutoNo = :autoNo AND EntryType = :kind";
const char *InsertLine = R"(
    INSERT INTO purch (dt, doc_no, type, emp_id, item_nm, qty, rate, batch_no, expiry_dt, st_per, st_amt,
                       amt, net_amt, EntryType, username, tpt, lr_no, lr_dt, form_req, [case], disc_per,
                       disc_amt, deal, mrp, pack, StockQty, SaleRate, DocType)
    VALUES (:dt, :docNo, :type, :party, :item, :qty, :rate, :batch, :expiry, :stPer, :stAmt,
            :amt, :net, :kind, :user, :tpt, :lrNo, :lrDt, :formReq, :caseText, :discPer,
            :discAmt, :deal, :mrp, :pack, :stockQty, :saleRate, :docType))";
// Finds the bill by number, date, supplier and kind, so :docNo must be the stored form that
// InsertLine wrote.
const char *CopyHeader = R"(
    UPDATE purch SET type = :type, tpt = :tpt, lr_no = :lrNo, lr_dt = :lrDt, form_req = :formReq,
                     DocType = :docType
    WHERE doc_no = :docNo AND dt = :dt AND emp_id = :party AND EntryType = :kind)";
const char *CountBill = R"(
    SELECT count(*) FROM purch
    WHERE emp_id = :party AND dt = :dt AND doc_no IN (:docNo, :docNoStored) AND EntryType = :kind)";
// Lines with a null item_nm are not counted, since <> against null is not true in SQL.
const char *CountBatch = R"(
    SELECT count(*) FROM purch WHERE batch_no = :batch AND item_nm <> :item)";
} // namespace

qint64 PurchaseStore::saveLine(const BillLine &line, qint64 replaceAutoNo, bool markOwnItem) const
{
    BillLine l = line;
    // The copy carries the number as stored and the sale rate after the MRP rule: a rate of 120 on
    // an MRP of 100 is stored as 0, while 90 stays 90, and an MRP of 0 limits nothing.
    l.docNo = BillNumber::stored(line.docNo);
    l.saleRate = PurchaseSaleRate::stored(line.saleRate, line.mrp);
    Sql::Transaction tx;
    book.storeNumber(keyOf(line));
    if (markOwnItem) Sql::write(MarkOwnItem, {{":item", l.item}});
    // A change is a delete and a fresh insert, so the caller must go on with the returned AutoNo,
    // not the one it passed in.
    if (replaceAutoNo > 0) Sql::write(DeletePicked, {{":autoNo", replaceAutoNo}, {":kind", l.entryType}});
    const qint64 autoNo = Sql::write(InsertLine, l.binds() + Sql::Binds{{":docType", l.docType}}).lastId;
    // The header given with this line wins: lines saved earlier under the same bill take its type,
    // transport and form details too.
    Sql::write(CopyHeader, {{":type", l.type},
                            {":tpt", l.tpt},
                            {":lrNo", l.lrNo},
                            {":lrDt", Dates::bind(l.lrDt)},
                            {":formReq", l.formReq},
                            {":docType", l.docType},
                            {":docNo", l.docNo},
                            {":dt", Dates::bind(l.dt)},
                            {":party", l.party},
                            {":kind", l.entryType}});
    // Must follow the insert and the header copy, and come before the commit, so that the totals
    // include the new line and stand or fall with it.
    writeTotals(keyOf(l));
    tx.commit();
    return autoNo;
}

void PurchaseStore::writeTotals(const BillKey &bill) const
{
    book.recomputeBill(bill);
}

void PurchaseStore::deleteLine(qint64 autoNo, const BillKey &bill) const
{
    book.deleteLine(autoNo, bill);
}

int PurchaseStore::countBill(const BillKey &bill)
{
    return Sql::scalar(CountBill,
                       BillNumber::binds(":docNo", bill.docNo) + Sql::Binds{{":party", bill.party},
                                                                            {":dt", Dates::bind(bill.dt)},
                                                                            {":kind", bill.kind}})
        .toInt();
}

bool PurchaseStore::batchUsedByOtherItem(const QString &batch, const QString &item)
{
    return Sql::scalar(CountBatch, {{":batch", batch}, {":item", item}}).toInt() > 0;
}
