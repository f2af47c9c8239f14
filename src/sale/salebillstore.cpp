#include "salebillstore.h"

#include "billing/billarithmetic.h"
#include "billing/billnumber.h"
#include "core/dates.h"
#include "core/sql.h"

namespace
{

const char *const DeleteLineSql = R"(DELETE FROM sale WHERE AutoNo = :autoNo AND SaleKind = :kind)";

const char *const InsertLineSql = R"(
INSERT INTO sale (username, doc_no, dt, type, doctor_nm, emp_id, item_nm, batch_no, expiry_dt, pack,
                  vat_per, vat_amt, qty, rate, amt, net_amt, Purch_Rate, EntryType, disc_per, disc_amt,
                  StockQty, MRP, SaleKind)
VALUES (:username, :docNo, :dt, :type, :doctor, :buyer, :item, :batch, :expiry, :pack,
        :vatPer, :vatAmt, :qty, :rate, :amt, :netAmt, :purchRate, :entryType, :discPer, :discAmt,
        :stockQty, :mrp, :kind))";

// The finished bill's header into each of its lines; a line that has it already is not written again
// (its triggers would run for nothing).
const char *const FinishHeaderSql = R"(
UPDATE sale SET type = :type, doctor_nm = :doctor, emp_id = :buyer
 WHERE doc_no IN (:docNo, :docNoStored) AND dt = :dt AND SaleKind = :kind
   AND (type IS NOT :type OR doctor_nm IS NOT :doctor OR emp_id IS NOT :buyer))";

// The columns of a line by the names of their values in InsertLineSql (the user who saved it aside).
const char *const LineColumns[][2] = {{":docNo", "doc_no"},
                                      {":dt", "dt"},
                                      {":type", "type"},
                                      {":doctor", "doctor_nm"},
                                      {":buyer", "emp_id"},
                                      {":item", "item_nm"},
                                      {":batch", "batch_no"},
                                      {":expiry", "expiry_dt"},
                                      {":pack", "pack"},
                                      {":vatPer", "vat_per"},
                                      {":vatAmt", "vat_amt"},
                                      {":qty", "qty"},
                                      {":rate", "rate"},
                                      {":amt", "amt"},
                                      {":netAmt", "net_amt"},
                                      {":purchRate", "Purch_Rate"},
                                      {":entryType", "EntryType"},
                                      {":discPer", "disc_per"},
                                      {":discAmt", "disc_amt"},
                                      {":stockQty", "StockQty"},
                                      {":mrp", "MRP"}};

BillBook::ColumnValues storedColumns(const Sql::Binds &binds)
{
    BillBook::ColumnValues values;
    for (const auto &[name, column] : LineColumns)
        for (const auto &b : binds)
            if (b.first == QLatin1String(name)) values.append({QString::fromLatin1(column), b.second});
    return values;
}

} // namespace

qint64 SaleBillStore::saveLine(const Line &l, std::optional<qint64> replaceAutoNo) const
{
    QVariant expiry;
    if (!l.expiryText.isEmpty()) {
        const QDate d = Dates::parseTyped(l.expiryText);
        expiry = Dates::bind(d.isValid() ? d : Dates::invalidSaleExpiry());
    }
    QString pack = l.pack;
    pack.remove('\'');
    const BillArithmetic::Line sums =
        BillArithmetic::inPrice(BillArithmetic::toPaise(l.amt), l.discPer, l.vatPer);
    const QString kind = bills.plan().bookValue;
    Sql::Transaction tx;
    bills.storeNumber({l.docNo, l.date});
    // Who, which bill and which medicine; then the figures, as the counter worked them out.
    const Sql::Binds who{{":username", l.username},
                         {":docNo", BillNumber::stored(l.docNo)},
                         {":dt", Dates::bind(l.date)},
                         {":type", l.type},
                         {":doctor", l.doctor},
                         {":buyer", l.buyer},
                         {":kind", kind}};
    const Sql::Binds what{
        {":item", l.item}, {":batch", l.batch},         {":expiry", expiry},        {":pack", pack},
        {":mrp", l.mrp},   {":entryType", l.entryType}, {":purchRate", l.purchRate}};
    const Sql::Binds figures{{":vatPer", l.vatPer},
                             {":vatAmt", sums.tax},
                             {":qty", l.qty},
                             {":rate", l.rate},
                             {":amt", sums.amount},
                             {":netAmt", sums.net},
                             {":discPer", l.discPer},
                             {":discAmt", sums.discount},
                             {":stockQty", BillArithmetic::stockQty(pack, l.qty)}};
    // A stored line saved back as it stands (taken up and passed through the boxes) is that line: it is
    // not written again, nor stored a second time. Who saved it last stays as it was.
    if (replaceAutoNo && bills.lineHolds(*replaceAutoNo, storedColumns(who + what + figures)))
        return *replaceAutoNo;
    if (replaceAutoNo) Sql::write(DeleteLineSql, {{":autoNo", *replaceAutoNo}, {":kind", kind}});
    const qint64 id = Sql::write(InsertLineSql, who + what + figures).lastId;
    tx.commit();
    return id;
}

void SaleBillStore::finishBill(const QString &docNo, const QDate &date, const QString &type,
                               const QString &doctor, const QString &buyer) const
{
    Sql::Transaction tx;
    Sql::write(FinishHeaderSql,
               BillNumber::binds(":docNo", docNo) + Sql::Binds{{":type", type},
                                                               {":doctor", doctor},
                                                               {":buyer", buyer},
                                                               {":dt", Dates::bind(date)},
                                                               {":kind", bills.plan().bookValue}});
    bills.recomputeBill({docNo, date});
    tx.commit();
}
