/*
 * Builds and runs the SQL by which the earlier retail sale screens list items and batches, read
 * stock and keep their lines in `sale`. A Line becomes a list of named binds whose order is that
 * of LineColumns; insert, update and replace share those binds, and the last two first compare
 * them with the stored row. finish() then works on all rows of a bill at once, so it belongs after
 * the lines are stored. The variant given at construction decides the tax base, the rounding, the
 * recomputation and the form of the lists.
 */
#include "legacysalestore.h"

#include "billing/billarithmetic.h"
#include "billing/billnumber.h"
#include "core/dates.h"
#include "core/likepattern.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "core/stockbooks.h"
#include "billing/salestock.h"

namespace
{

// The columns a line is stored in, each with its value's name.
const char *const LineColumns[][2] = {{"username", ":username"},
                                      {"doc_no", ":docNo"},
                                      {"dt", ":dt"},
                                      {"type", ":type"},
                                      {"doctor_nm", ":doctor"},
                                      {"emp_id", ":buyer"},
                                      {"item_nm", ":item"},
                                      {"batch_no", ":batch"},
                                      {"expiry_dt", ":expiry"},
                                      {"pack", ":pack"},
                                      {"vat_per", ":vatPer"},
                                      {"vat_amt", ":vatAmt"},
                                      {"qty", ":qty"},
                                      {"rate", ":rate"},
                                      {"amt", ":amt"},
                                      {"net_amt", ":netAmt"},
                                      {"Purch_Rate", ":purchRate"},
                                      {"EntryType", ":entryType"},
                                      {"disc_per", ":discPer"},
                                      {"disc_amt", ":discAmt"},
                                      {"StockQty", ":stockQty"},
                                      {"MRP", ":mrp"},
                                      {"SaleKind", ":book"}};

// Column names and placeholders come from the same rows of LineColumns, so the two lists cannot
// fall out of step.
QString insertSql()
{
    QStringList columns, values;
    for (const auto &c : LineColumns) {
        columns << QString::fromLatin1(c[0]);
        values << QString::fromLatin1(c[1]);
    }
    return QStringLiteral("INSERT INTO sale (%1) VALUES (%2)").arg(columns.join(", "), values.join(", "));
}

// A null :mrp leaves the stored MRP as it was, so a screen that does not store the MRP cannot wipe
// it by saving an edited line. SaleKind stands in the condition and is not set, so the update
// cannot move a line to another book.
const char *const UpdateSql = R"(
UPDATE sale SET username = :username, doc_no = :docNo, dt = :dt, type = :type, doctor_nm = :doctor,
                emp_id = :buyer, item_nm = :item, batch_no = :batch, expiry_dt = :expiry, pack = :pack,
                vat_per = :vatPer, vat_amt = :vatAmt, qty = :qty, rate = :rate, amt = :amt, net_amt = :netAmt,
                Purch_Rate = :purchRate, EntryType = :entryType, disc_per = :discPer, disc_amt = :discAmt,
                StockQty = :stockQty, MRP = coalesce(:mrp, MRP)
 WHERE AutoNo = :autoNo AND SaleKind = :book)";

const char *const DeleteSql = R"(DELETE FROM sale WHERE AutoNo = :autoNo AND SaleKind = :book)";

// The date counts as well as the number, so the same number on another day is another bill. Both
// number binds come from BillNumber::binds() in finish().
const char *const BillRows = "doc_no IN (:docNo, :docNoStored) AND dt = :dt AND SaleKind = :book";

const char *const HeaderSql =
    R"(UPDATE sale SET type = :type, doctor_nm = :doctor, emp_id = :buyer, disc_per = :discPer WHERE {bill})";
// The figures again, each from the ones before it, in the order the counter works them out (BillArithmetic's
// formulas); {disc}, {tax} and {net} are filled in by figureStatements().
const char *const DiscountSql = R"(UPDATE sale SET disc_amt = {disc} WHERE {bill})";
// Reads the disc_amt that DiscountSql has just written. Within one UPDATE the right-hand sides see
// the row's old values, so the tax needs a later statement of its own.
const char *const TaxSql = R"(UPDATE sale SET vat_amt = {tax} WHERE {bill})";
// Reads both disc_amt and vat_amt, so it has to run last.
const char *const NetSql = R"(UPDATE sale SET net_amt = {net} WHERE {bill})";

// Joining a null with || makes the whole text null, so a missing pack is shown as 1: an item X
// without a pack reads X-1.
const char *const AllItemsSql =
    R"(SELECT DISTINCT item_nm, item_nm || '-' || coalesce(pack, '1') AS ItemDesc FROM item {where} ORDER BY item_nm)";
// A null DemandStatus becomes empty text for the same reason, and the description then ends in a
// hyphen, as in X-1-.
const char *const MyItemsSql =
    R"(SELECT DISTINCT item_nm, item_nm || '-' || coalesce(pack, '1') || '-' || coalesce(DemandStatus, '') AS ItemDesc
         FROM item {where} ORDER BY item_nm)";
// The outer brackets keep the ORs together when items() joins another condition with AND. The name
// is searched whatever the flags say; salt and company count only when their flag is true.
const char *const SearchCondition =
    R"((item_nm LIKE :t ESCAPE '\' OR (:salt AND SaltName LIKE :t ESCAPE '\')
                                   OR (:company AND Company LIKE :t ESCAPE '\')))";
const char *const OldestSearchCondition =
    R"((SaltName LIKE :t ESCAPE '\' OR item_nm LIKE :t ESCAPE '\' OR Company LIKE :t ESCAPE '\'))";

const char *const BatchesSql = R"(SELECT batch_no, {disp} AS disp FROM ({batches}))";
// The batches purchase bills and challans brought in ({bought}): a return to the supplier bought nothing.
const char *const BatchesBoughtSql =
    R"(SELECT DISTINCT batch_no, batch_no AS disp FROM purch WHERE item_nm = :item AND {bought} LIMIT :most)";

// Pairs values with placeholders purely by position, so adding, removing or moving a column means
// changing LineColumns and the list below alike. There are 22 values for 23 columns: the last,
// :book, is added by insert() and update().
Sql::Binds lineBinds(const LegacySaleStore::Line &l, const QVariant &expiry, bool storesMrp)
{
    QString pack = l.pack;
    // Apostrophes go before the pack is stored and before the stock quantity is worked out from
    // it, so both use the same text: 10's becomes 10s.
    pack.remove('\'');
    // In the order of LineColumns, the book's own value aside.
    const QVariantList values{l.username,
                              BillNumber::stored(l.docNo),
                              Dates::bind(l.date),
                              l.type,
                              l.doctor,
                              l.buyer,
                              l.item,
                              l.batch,
                              expiry,
                              pack,
                              l.vatPer,
                              l.vatAmt,
                              l.qty,
                              l.rate,
                              l.amt,
                              l.netAmt,
                              l.purchRate,
                              l.entryType,
                              l.discPer,
                              l.discAmt,
                              BillArithmetic::stockQty(pack, l.qty),
                              storesMrp ? QVariant(l.mrp) : QVariant()};
    Sql::Binds binds;
    for (int i = 0; i < values.size(); ++i)
        binds.append({QString::fromLatin1(LineColumns[i][1]), values[i]});
    return binds;
}

// The columns a line's binds write, as the stored line holds them, to tell a line saved back unchanged:
// who saved it aside, the MRP only where the screen stores it.
BillBook::ColumnValues storedColumns(const Sql::Binds &binds, bool storesMrp)
{
    BillBook::ColumnValues values;
    // binds[i] matches LineColumns[i] only in the order lineBinds() returns, so the binds must
    // come here before update() adds :autoNo to them.
    for (int i = 0; i < binds.size(); ++i) {
        const QString column = QString::fromLatin1(LineColumns[i][0]);
        // Where the screen does not store the MRP its bind is null, and comparing that with an MRP
        // already in the row would make an unchanged line look changed.
        if (column == QLatin1String("username") || (column == QLatin1String("MRP") && !storesMrp)) continue;
        values.append({column, binds[i].second});
    }
    return values;
}

// The expiry as stored: a typed date, 01/01/2025 for any other text, and for an empty box null on a
// new line and 01/01/2025 on an edited one.
QVariant expiryOf(const QString &typed, bool emptyIsNull)
{
    if (typed.isEmpty() && emptyIsNull) return QVariant();
    const QDate d = Dates::parseTyped(typed);
    return Dates::bind(d.isValid() ? d : Dates::invalidSaleExpiry());
}

} // namespace

// The variant is held by reference and must outlive the store; the function-local statics that
// LegacySaleVariant hands out do.
LegacySaleStore::LegacySaleStore(const LegacySaleVariant &variant) : v(variant), bills(BillPlan::retailSale())
{
}

qint64 LegacySaleStore::insert(const Line &l) const
{
    static const QString sql = insertSql();
    bills.storeNumber({l.docNo, l.date});
    // Unlike UpdateSql, the insert has no fallback for a null :mrp, so a screen that does not
    // store the MRP leaves it null in the new row.
    QSqlQuery q = Sql::exec(sql, lineBinds(l, expiryOf(l.expiryText, true), v.storesMrp) +
                                     Sql::Binds{{":book", bills.plan().bookValue}});
    return q.lastInsertId().toLongLong();
}

bool LegacySaleStore::update(qint64 autoNo, const Line &l) const
{
    bills.storeNumber({l.docNo, l.date});
    // Made once and used for both the comparison and the write, so what is compared is what would
    // be stored, the cleaned pack and the substituted expiry included.
    const Sql::Binds binds = lineBinds(l, expiryOf(l.expiryText, false), v.storesMrp);
    // Saved back as it stands, the line is not written again.
    if (bills.lineHolds(autoNo, storedColumns(binds, v.storesMrp))) return true;
    QSqlQuery q =
        Sql::exec(UpdateSql, binds + Sql::Binds{{":autoNo", autoNo}, {":book", bills.plan().bookValue}});
    return q.numRowsAffected() > 0;
}

qint64 LegacySaleStore::replace(qint64 autoNo, const Line &l) const
{
    bills.storeNumber({l.docNo, l.date});
    // Saved back as it stands, the line is that line: nothing is written again.
    if (bills.lineHolds(autoNo,
                        storedColumns(lineBinds(l, expiryOf(l.expiryText, true), v.storesMrp), v.storesMrp)))
        return autoNo;
    // Opened before the delete, so that the old row is not lost when the new one cannot be stored.
    // The number of rows deleted is not looked at: a line already gone is stored as a new one,
    // where update() would return false.
    Sql::Transaction tx;
    Sql::exec(DeleteSql, {{":autoNo", autoNo}, {":book", bills.plan().bookValue}});
    // The new row has an AutoNo of its own, so the caller must go on with the returned one.
    const qint64 id = insert(l);
    tx.commit();
    return id;
}

// Works in SQL on the stored rows, not on values held by the screen. Where the base is the MRP per
// unit, a pack that gives no units above zero has no price per unit, and its line is reckoned from
// quantity and MRP directly.
void LegacySaleStore::finish(const BillKey &bill, const Header &h) const
{
    const Sql::Binds rows = BillNumber::binds(":docNo", bill.docNo) +
                            Sql::Binds{{":dt", Dates::bind(bill.dt)}, {":book", bills.plan().bookValue}};
    using namespace BillArithmetic;
    // The figure discount and tax are taken on: the amount, or the MRP of the units sold.
    const QString base = v.taxBase == LegacySaleVariant::TaxBase::MrpPerUnit
                             ? "(CASE WHEN units_per_pack(pack) > 0 THEN " +
                                   sqlLooseAmount("MRP", "units_per_pack(pack)", "qty") + " ELSE " +
                                   sqlAmount("qty", "MRP") + " END)"
                             : QStringLiteral("amt");
    // Rounded to the paisa where the screen rounds.
    auto rounded = [&](const QString &figure) {
        return v.roundFigures ? sqlToPaise(figure) : "(" + figure + ")";
    };
    auto statement = [&](const char *text) {
        // The figures are put in as text because a bind can carry a value but not an expression.
        // Each replacement is tried on each statement and does nothing where the placeholder does
        // not occur.
        QString s = QString::fromLatin1(text);
        s.replace("{bill}", BillRows);
        s.replace("{disc}", rounded(sqlDiscount(base, "disc_per")));
        // The tax is taken on the base less the discount: a base of 200 with a disc_amt of 20 is
        // taxed on 180.
        s.replace("{tax}", rounded(sqlTaxAdded(base + " - disc_amt", "vat_per")));
        // The net starts from amt even where discount and tax were taken on the MRP.
        s.replace("{net}", rounded(sqlNet("amt", "disc_amt", "vat_amt")));
        return s;
    };
    Sql::Transaction tx;
    // The header goes first because it writes disc_per on the rows, and the discount statement
    // reads it from there.
    Sql::exec(statement(HeaderSql), rows + Sql::Binds{{":type", h.type},
                                                      {":doctor", h.doctor},
                                                      {":buyer", h.buyer},
                                                      {":discPer", h.discPer}});
    // A header-only screen skips this, so its lines keep the discount, tax and net they were saved
    // with.
    if (v.finish == LegacySaleVariant::Finish::Recompute)
        for (const char *text : {DiscountSql, TaxSql, NetSql})
            Sql::exec(statement(text), rows);
    tx.commit();
}

QSqlQuery LegacySaleStore::items(const QString &typed, bool saltSearch, bool companySearch) const
{
    using L = LegacySaleVariant::ItemList;
    QStringList where;
    Sql::Binds binds;
    // Null and empty differ here: null asks for the whole list, while an empty text that is not
    // null still counts as a search. The myitem limit of MyItemsWithDemand applies to the whole
    // list alone, so a search there also reaches other items.
    if (!typed.isNull()) {
        where << (v.itemList == L::All ? OldestSearchCondition : SearchCondition);
        // The oldest screen finds the text anywhere in the name, salt or maker; the later ones at the start.
        binds += Sql::Binds{
            {":t", v.itemList == L::All ? LikePattern::contains(typed) : LikePattern::startsWith(typed)}};
        // Bound only where the condition names them; the oldest screen's condition has no flags.
        if (v.itemList != L::All) binds += Sql::Binds{{":salt", saltSearch}, {":company", companySearch}};
    } else if (v.itemList == L::MyItemsWithDemand) {
        where << QStringLiteral("myitem = 'Y'");
    }
    // The shared filter is only tested for the word myitem and does not itself enter the SQL. This
    // limit holds for a search too.
    if (v.itemList == L::UnderItemFilter && MdlKorvane::ItemFilter.contains(QLatin1String("myitem")))
        where << QStringLiteral("myitem = 'Y'");
    QString sql = QString::fromLatin1(v.itemList == L::MyItemsWithDemand ? MyItemsSql : AllItemsSql);
    // With no condition the word WHERE goes as well, since WHERE with nothing after it would not
    // parse.
    sql.replace("{where}", where.isEmpty() ? QString() : "WHERE " + where.join(" AND "));
    return Sql::exec(sql, binds);
}

// The kind picks the source: R lists batches that were bought, P those in stock, and other kinds
// get the result of SaleStock::noBatches(). `besides` is used only for P in a list by number
// alone.
QSqlQuery LegacySaleStore::batches(const QString &item, const QString &kind, const QStringList &besides) const
{
    const bool withStock = v.batchList == LegacySaleVariant::BatchList::WithStock;
    if (kind == QLatin1String("R")) {
        static const QString bought = QString::fromLatin1(BatchesBoughtSql)
                                          .replace("{bought}", StockBooks::isBill(QStringLiteral("purch")));
        return Sql::exec(bought, {{":item", item}, {":most", withStock ? 10 : 5}});
    }
    if (kind != QLatin1String("P")) return SaleStock::noBatches();
    if (withStock) return SaleStock::batchesInStock(item);
    // The batches in stock, shown by their number alone, and those besides them.
    QString sql = QString::fromLatin1(BatchesSql)
                      .replace("{batches}", StockMovements::batchesSql(false))
                      .replace("{disp}", "batch_no");
    Sql::Binds binds = StockMovements::binds(item);
    for (int i = 0; i < besides.size(); ++i) {
        // Each extra batch gets its own bind, :besides0, :besides1 and so on, named twice in its
        // row because the number is both bound and shown. UNION ALL removes no duplicates, so a
        // batch that is also in stock appears twice unless the caller leaves it out.
        const QString name = QStringLiteral(":besides%1").arg(i);
        sql += QStringLiteral(" UNION ALL SELECT %1, %1").arg(name);
        binds.append({name, besides.at(i)});
    }
    return Sql::exec(sql, binds);
}

// This figure and the batch's are passed on unchanged, null included, so a caller has to tell null
// from zero.
QVariant LegacySaleStore::itemStock(const QString &item, const QDate &upTo) const
{
    return StockMovements::ofItem(item, upTo);
}

QVariant LegacySaleStore::batchStock(const QString &item, const QString &batch, const QDate &upTo) const
{
    return StockMovements::ofBatch(item, batch, upTo);
}
