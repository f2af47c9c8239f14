#include "purchasebillimport.h"

#include "billing/billarithmetic.h"
#include "billing/billnumber.h"
#include "billing/purchasesalerate.h"
#include "core/apperror.h"
#include "core/dates.h"
#include "core/numbers.h"
#include "core/sql.h"
#include "platform/sheet/xlsreader.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <vector>

namespace
{
enum class Kind { Text, BillNumber, Number, Date };

struct Column {
    const char *heading; // as the sheet carries it, "#" standing for a period
    const char *staged;  // the BillImport column
    Kind kind;
};

const Column Columns[] = {
    {"SUPPLIER", "EMP_ID", Kind::Text},
    {"BILL NO#", "DOC_NO", Kind::BillNumber},
    {"DATE", "DT", Kind::Date},
    {"BARCODE", "BARCODE", Kind::Text},
    {"ITEM NAME", "ITEM_NM", Kind::Text},
    {"PACK", "PACK", Kind::Text},
    {"BATCH", "BATCH_NO", Kind::Text},
    {"EXPIRY", "EXPIRY_DT", Kind::Date},
    {"QTY", "QTY", Kind::Number},
    {"F.QTY", "DEAL", Kind::Text},
    {"SRATE", "RATE", Kind::Number},
    {"MRP", "MRP", Kind::Number},
    {"DIS", "DISC_PER", Kind::Number},
    {"AMOUNT", "AMT", Kind::Number},
    {"SUPPCODE", "PARTY_CODE", Kind::Text},
    {"INV#AMT", "NET_AMT", Kind::Number},
    {"CGST", "CGST", Kind::Text},
    {"SGST", "SGST", Kind::Text},
    {"HSNCode", "HSN", Kind::Text},
    {"CGSTAmt", "CGSTAMT", Kind::Text},
    {"SGSTAmt", "SGSTAMT", Kind::Text},
    {"COMPANY", "COMP_NAME", Kind::Text},
};

// A sheet column is taken when its heading is one of the texts exactly, letter case included; a period
// may be written as such or as "#".
const Column *columnFor(const QString &heading)
{
    const QString h = heading.trimmed();
    QString hashed = h;
    hashed.replace(QLatin1Char('.'), QLatin1Char('#'));
    for (const Column &c : Columns)
        if (h == QLatin1String(c.heading) || hashed == QLatin1String(c.heading)) return &c;
    return nullptr;
}

// The columns of a bill's key: a line without its bill's number, date and supplier code makes no bill.
bool isBillKey(const Column &c)
{
    for (const char *key : {"DOC_NO", "DT", "PARTY_CODE"})
        if (qstrcmp(c.staged, key) == 0) return true;
    return false;
}

const char *ClearStaging = "DELETE FROM BillImport";

// A staged line (b) whose sheet gives its bill's date, number and supplier code.
const char *const KeyGiven =
    "b.dt IS NOT NULL AND coalesce(trim(b.doc_no), '') <> '' AND coalesce(trim(b.party_code), '') <> ''";
// The staged line's bill is in purch already, however it got there: imported before (its supplier code),
// or keyed on a purchase screen, which stores the supplier's name and no code (a purchase bill or challan
// of the supplier whose record carries the code). The numbers are compared without blanks at either end
// (BillNumber) and in any letter case, as the column compares them, since an earlier build may have
// stored a blank typed before or after the number. The lines are found through the index on the number:
// those whose number begins with the staged one followed by nothing or by blanks (a blank sorts before
// "!"), and those whose number begins with a blank.
const char *const EnteredAlready = R"(EXISTS (
    SELECT 1 FROM purch p
     WHERE ((p.doc_no >= trim(b.doc_no) AND p.doc_no < trim(b.doc_no) || '!')
            OR (p.doc_no >= ' ' AND p.doc_no < '!'))
       AND trim(p.doc_no) = trim(b.doc_no) COLLATE NOCASE AND date(p.dt) = b.dt
       AND (p.party_code = b.party_code
            OR (p.EntryType = 'P'
                AND p.emp_id IN (SELECT emp_id FROM party WHERE party.Party_Code = b.party_code)))))";
// The staged lines that may add to the masters: nothing of a bill entered already is stored.
QString notOfABillEntered()
{
    return QStringLiteral("NOT (%1 AND %2)").arg(QLatin1String(KeyGiven), QLatin1String(EnteredAlready));
}

// A new medicine's tax per cent is its line's two halves together, as the line's own tax is stored.
QString newBarcodes()
{
    return R"(
    SELECT BarCode, item_nm, PACK, HSN, mrp, comp_name, val(CGST) + val(SGST) AS taxPer FROM BillImport b
    WHERE coalesce(trim(BarCode), '') <> ''
      AND BarCode NOT IN (SELECT BarCode FROM item WHERE BarCode IS NOT NULL)
      AND )" +
           notOfABillEntered() +
           R"(
    ORDER BY AutoNo)";
}
const char *ItemNamed = "SELECT count(*) FROM item WHERE item_nm = :name";
const char *AddItem = R"(
    INSERT INTO item (item_nm, pack, HSN, BarCode, MRP, s_rate, Company, vat_per)
    VALUES (:name, :pack, :hsn, :barcode, :mrp, :mrp2, :company, :taxPer))";
QString newCompanies()
{
    return R"(
    SELECT DISTINCT comp_name FROM BillImport b
    WHERE coalesce(trim(comp_name), '') <> ''
      AND comp_name NOT IN (SELECT Company FROM CompanyMaster WHERE Company IS NOT NULL)
      AND )" +
           notOfABillEntered() +
           R"(
    ORDER BY comp_name)";
}
const char *AddCompany = "INSERT INTO CompanyMaster (Company) VALUES (:company)";
// Bills of the sheet (date, number and supplier code all given), in the sheet's order, each with its
// supplier's name and whether purch holds it already.
QString sheetBills()
{
    return QStringLiteral(R"(
    SELECT dt, doc_no, party_code,
           coalesce((SELECT emp_id FROM party WHERE party.Party_Code = b.party_code ORDER BY rowid LIMIT 1),
                    '') AS supplier,
           %2 AS entered
    FROM BillImport b WHERE %1
    GROUP BY dt, doc_no, party_code ORDER BY min(AutoNo))")
        .arg(QLatin1String(KeyGiven), QLatin1String(EnteredAlready));
}
// A bill's lines go in already filled in as the fills below leave every imported line (supplier from
// its code, medicine and pack from the masters, discount, kind and document), so the fills find nothing to
// write for them and touch only older imported lines the masters have changed under.
// Each line carries the sale rate a purchase line stores (PurchaseSaleRate) given its medicine's master
// sale rate (the MRP for a medicine this import added), as the purchase screen's box holds it: 0 when the
// master has none or when it is above the line's MRP. The counter's batch pick takes a line without a
// sale rate for one whose MRP must be worked back to a price before tax, and would take the tax off the
// MRP twice.
QString insertBillSql()
{
    return R"(
    INSERT INTO purch (doc_no, dt, party_code, comp_name, batch_no, expiry_dt, qty, rate, mrp, disc_per, amt,
                       net_amt, st_per, HSN, st_amt, Flag, barcode, emp_id, item_nm, pack, disc_amt, EntryType,
                       DocType, SaleRate)
    SELECT doc_no, dt, party_code, comp_name, batch_no, expiry_dt, qty, rate, mrp, DISC_PER, amt, net_amt,
           val(CGST) + val(SGST), HSN, val(CGSTAmt) + val(SGSTAmt), 'Import', BarCode,
           (SELECT emp_id FROM party WHERE party.Party_Code = n.party_code ORDER BY rowid LIMIT 1),
           n.item, CASE WHEN n.coded AND EXISTS (SELECT 1 FROM item i WHERE i.item_nm = n.item)
                        THEN (SELECT i.pack FROM item i WHERE i.item_nm = n.item ORDER BY i.rowid LIMIT 1) END,
           round2(amt * DISC_PER / 100.0), 'P', 'B',
           (SELECT )" +
           PurchaseSaleRate::sql("val(i.s_rate)", "val(n.mrp)") + R"(
            FROM item i WHERE i.item_nm = n.item ORDER BY i.rowid LIMIT 1)
    FROM (SELECT b.*, coalesce(trim(b.BarCode), '') <> '' AS coded,
                 CASE WHEN coalesce(trim(b.BarCode), '') <> '' THEN coalesce(
                     (SELECT i.item_nm FROM item i WHERE i.BarCode = b.BarCode ORDER BY i.rowid LIMIT 1),
                     (SELECT i.item_nm FROM BillImport b2 JOIN item i ON i.item_nm = b2.item_nm
                      WHERE b2.BarCode = b.BarCode ORDER BY b2.AutoNo LIMIT 1)) END AS item
          FROM BillImport b WHERE b.dt = :dt AND b.doc_no = :docNo AND b.party_code = :partyCode) n
    ORDER BY AutoNo)";
}
// The imported lines are found through the index that holds only them; each fill writes only the lines
// whose value it changes, so lines imported before (and already filled) are read but not written again.
const char *FillSupplier = R"(
    UPDATE purch SET emp_id = s.emp_id
    FROM (SELECT p.rowid AS line, (SELECT emp_id FROM party WHERE party.Party_Code = p.party_code
                                   ORDER BY rowid LIMIT 1) AS emp_id
          FROM purch p WHERE p.Flag = 'Import'
            AND EXISTS (SELECT 1 FROM party WHERE party.Party_Code = p.party_code)) s
    WHERE purch.rowid = s.line AND purch.emp_id IS NOT s.emp_id)";
// A line's medicine: the item carrying its barcode, else the item of the name the sheet gave that
// barcode (a new barcode of a medicine the master already holds). A line without a barcode gets none.
const char *FillItemName = R"(
    UPDATE purch SET item_nm = s.item_nm
    FROM (SELECT p.rowid AS line, coalesce(
              (SELECT i.item_nm FROM item i WHERE i.BarCode = p.barcode ORDER BY i.rowid LIMIT 1),
              (SELECT i.item_nm FROM BillImport b JOIN item i ON i.item_nm = b.item_nm
               WHERE b.BarCode = p.barcode ORDER BY b.AutoNo LIMIT 1),
              p.item_nm) AS item_nm
          FROM purch p WHERE p.Flag = 'Import' AND coalesce(trim(p.barcode), '') <> '') s
    WHERE purch.rowid = s.line AND purch.item_nm IS NOT s.item_nm COLLATE BINARY)";
const char *FillPack = R"(
    UPDATE purch SET pack = s.pack
    FROM (SELECT p.rowid AS line,
                 (SELECT i.pack FROM item i WHERE i.item_nm = p.item_nm ORDER BY i.rowid LIMIT 1) AS pack
          FROM purch p WHERE p.Flag = 'Import' AND coalesce(trim(p.barcode), '') <> ''
            AND EXISTS (SELECT 1 FROM item i WHERE i.item_nm = p.item_nm)) s
    WHERE purch.rowid = s.line AND purch.pack IS NOT s.pack COLLATE BINARY)";
// The discount to the paisa, by BillArithmetic's formula, as the purchase counter works it out; only
// lines that differ are written.
QString fillKinds()
{
    using namespace BillArithmetic;
    const QString disc = sqlToPaise(sqlDiscount("amt", "DISC_PER"));
    return "UPDATE purch SET disc_amt = " + disc + R"(, EntryType = 'P', DocType = 'B'
    WHERE Flag = 'Import'
      AND (disc_amt IS NOT )" +
           disc + R"( OR EntryType IS NOT 'P' COLLATE BINARY
           OR DocType IS NOT 'B' COLLATE BINARY))";
}
const char *BillsWithoutSupplier = R"(
    SELECT count(*) FROM (SELECT DISTINCT dt, doc_no, party_code FROM BillImport b
                          WHERE b.dt IS NOT NULL AND coalesce(trim(b.doc_no), '') <> ''
                            AND coalesce(trim(b.party_code), '') <> ''
                            AND NOT EXISTS (SELECT 1 FROM party WHERE party.Party_Code = b.party_code)))";

QString where(const QString &path, const QString &sheet, int sheetRow = -1)
{
    QString at = QStringLiteral("%1, sheet %2").arg(QFileInfo(path).fileName(), sheet);
    if (sheetRow > 0) at += QStringLiteral(", row %1").arg(sheetRow);
    return at;
}

// One cell as its BillImport column takes it; an empty cell of a number or date column stays null.
QVariant staged(const SheetTable &sheet, int row, int col, Kind kind, QString &refused)
{
    const QVariant v = sheet.value(row, col);
    const QString text = sheet.text(row, col).trimmed();
    switch (kind) {
    case Kind::Text:
        return sheet.text(row, col);
    case Kind::BillNumber:
        return BillNumber::stored(sheet.text(row, col));
    case Kind::Number: {
        if (text.isEmpty()) return {};
        if (v.typeId() == QMetaType::Double) return v.toDouble();
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok) refused = QStringLiteral("\"%1\" is no number").arg(text);
        return d;
    }
    case Kind::Date: {
        if (text.isEmpty()) return {};
        QDate d;
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            d = v.toDate();
        else if (v.typeId() == QMetaType::Double)
            d = SheetTable::dateFromSerial(v.toDouble());
        else {
            d = Dates::parseTyped(text);
            if (!d.isValid()) d = Dates::parseExpiry(text);
        }
        if (!d.isValid()) refused = QStringLiteral("\"%1\" is no date").arg(text);
        return Dates::bind(d);
    }
    }
    return {};
}

void execPrepared(QSqlQuery &q, const QString &at)
{
    if (!q.exec()) throw AppError(0, QStringLiteral("%1: %2").arg(at, q.lastError().text()));
}
} // namespace

const QStringList &PurchaseBillImport::headings()
{
    static const QStringList all = [] {
        QStringList l;
        for (const Column &c : Columns)
            l << QLatin1String(c.heading);
        return l;
    }();
    return all;
}

QStringList PurchaseBillImport::sheets(const QString &path)
{
    XlsReader xls;
    if (!xls.open(path))
        throw AppError(0, QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), xls.error()));
    return xls.sheetNames();
}

PurchaseBillImport::Result PurchaseBillImport::run(const QString &path, const QString &sheetName,
                                                   const Progress &progress)
{
    XlsReader xls;
    if (path.trimmed().isEmpty()) throw AppError(0, QStringLiteral("No workbook was chosen."));
    if (!xls.open(path))
        throw AppError(0, QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), xls.error()));
    const QString name = sheetName.trimmed().isEmpty() ? xls.sheetNames().value(0) : sheetName;
    SheetTable sheet;
    if (!xls.readSheet(name, sheet))
        throw AppError(0, QStringLiteral("%1: %2").arg(where(path, name), xls.error()));

    // The sheet's columns that carry one of the headings, left to right.
    struct Taken {
        int col;
        const Column *column;
    };
    std::vector<Taken> taken;
    QSet<QString> seen;
    for (int c = 0; c < sheet.columnCount(); ++c) {
        const Column *column = columnFor(sheet.text(0, c));
        if (column && !seen.contains(QLatin1String(column->staged))) {
            seen.insert(QLatin1String(column->staged));
            taken.push_back({c, column});
        }
    }
    if (taken.empty())
        throw AppError(0, QStringLiteral("%1: no column heading is one of the headings of a supplier's bill.")
                              .arg(where(path, name)));
    // A line goes into purch under its bill's number, date and supplier code: a sheet without one of
    // these columns makes no bill, and is refused before anything is stored (no medicine or company of
    // it is added either).
    QStringList missing;
    for (const Column &c : Columns)
        if (isBillKey(c) && !seen.contains(QLatin1String(c.staged)))
            missing << QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.heading).replace('#', '.'));
    if (!missing.isEmpty()) {
        const QString last = missing.takeLast();
        throw AppError(0,
                       QStringLiteral("%1: no column heading is %2; a supplier's bill cannot be imported "
                                      "without %3.")
                           .arg(where(path, name),
                                missing.isEmpty() ? last : missing.join(QStringLiteral(", ")) + " or " + last,
                                missing.isEmpty() ? QStringLiteral("it") : QStringLiteral("them")));
    }

    Result result;
    result.rows = sheet.dataRowCount();
    Sql::Transaction t;
    Sql::exec(ClearStaging);

    QStringList names, marks;
    for (const Taken &k : taken) {
        names << QLatin1String(k.column->staged);
        marks << QStringLiteral("?");
    }
    QSqlQuery stage(Sql::db());
    const QString stageSql =
        QStringLiteral("INSERT INTO BillImport (%1) VALUES (%2)").arg(names.join(','), marks.join(','));
    if (!stage.prepare(stageSql)) throw AppError(0, stage.lastError().text());
    for (int r = 1; r <= result.rows; ++r) {
        if (progress) progress(r, result.rows);
        for (int i = 0; i < int(taken.size()); ++i) {
            QString refused;
            const QVariant v = staged(sheet, r, taken[i].col, taken[i].column->kind, refused);
            if (!refused.isEmpty())
                throw AppError(0, QStringLiteral("%1, column %2: %3.")
                                      .arg(where(path, name, r + 1), sheet.text(0, taken[i].col), refused));
            stage.bindValue(i, v);
        }
        execPrepared(stage, where(path, name, r + 1));
    }

    // Medicines whose barcode the master lacks: one per barcode, none for a name the master holds.
    // Read whole before the master changes under the query.
    struct NewItem {
        QString barcode, name, pack;
        QVariant hsn, mrp, company, taxPer;
    };
    std::vector<NewItem> candidates;
    {
        QSqlQuery fresh = Sql::exec(newBarcodes());
        while (fresh.next())
            candidates.push_back({fresh.value("BarCode").toString(), fresh.value("item_nm").toString(),
                                  fresh.value("PACK").toString(), fresh.value("HSN"), fresh.value("mrp"),
                                  fresh.value("comp_name"), fresh.value("taxPer")});
    }
    QSet<QString> added;
    QSqlQuery named(Sql::db()), addItem(Sql::db());
    if (!named.prepare(ItemNamed)) throw AppError(0, named.lastError().text());
    if (!addItem.prepare(AddItem)) throw AppError(0, addItem.lastError().text());
    for (const NewItem &n : candidates) {
        if (added.contains(n.barcode)) continue;
        added.insert(n.barcode);
        if (n.name.trimmed().isEmpty()) continue;
        named.bindValue(QStringLiteral(":name"), n.name);
        execPrepared(named, where(path, name));
        const bool known = named.next() && named.value(0).toInt() > 0;
        named.finish();
        if (known) continue;
        addItem.bindValue(QStringLiteral(":name"), n.name);
        // The pack as the sheet writes it ("1X5"): the stock counts a medicine's units from its pack
        // text, so its leading number alone would count 10 strips of five as 10 tablets.
        const QString pack = n.pack.trimmed();
        addItem.bindValue(QStringLiteral(":pack"), pack.isEmpty() ? QVariant() : QVariant(pack));
        addItem.bindValue(QStringLiteral(":hsn"), n.hsn);
        addItem.bindValue(QStringLiteral(":barcode"), n.barcode);
        addItem.bindValue(QStringLiteral(":mrp"), n.mrp);
        addItem.bindValue(QStringLiteral(":mrp2"), n.mrp);
        addItem.bindValue(QStringLiteral(":company"), n.company);
        addItem.bindValue(QStringLiteral(":taxPer"), n.taxPer);
        execPrepared(addItem, where(path, name));
        ++result.itemsCreated;
    }

    QSqlQuery companies = Sql::exec(newCompanies());
    QStringList newCompanies;
    while (companies.next())
        newCompanies << companies.value(0).toString();
    QSqlQuery addCompany(Sql::db());
    if (!addCompany.prepare(AddCompany)) throw AppError(0, addCompany.lastError().text());
    for (const QString &company : newCompanies) {
        addCompany.bindValue(QStringLiteral(":company"), company);
        execPrepared(addCompany, where(path, name));
    }
    result.companiesCreated = int(newCompanies.size());

    // The bills to insert are chosen against purch as it stood before the first of them went in; a bill
    // purch holds already, imported or keyed, gets no line and is named to the operator.
    struct Bill {
        QVariant dt, docNo, partyCode;
    };
    std::vector<Bill> bills;
    QSqlQuery fresher = Sql::exec(sheetBills());
    while (fresher.next()) {
        if (fresher.value("entered").toInt() != 0) {
            const QString supplier = fresher.value("supplier").toString();
            result.enteredAlready.push_back(
                {fresher.value("doc_no").toString(), Dates::fromIso(fresher.value("dt").toString()),
                 supplier.isEmpty() ? fresher.value("party_code").toString() : supplier});
            continue;
        }
        bills.push_back({fresher.value("dt"), fresher.value("doc_no"), fresher.value("party_code")});
    }
    QSqlQuery insertBill(Sql::db());
    if (!insertBill.prepare(insertBillSql())) throw AppError(0, insertBill.lastError().text());
    for (const Bill &b : bills) {
        insertBill.bindValue(QStringLiteral(":dt"), b.dt);
        insertBill.bindValue(QStringLiteral(":docNo"), b.docNo);
        insertBill.bindValue(QStringLiteral(":partyCode"), b.partyCode);
        execPrepared(insertBill, where(path, name));
    }
    result.billsInserted = int(bills.size());

    Sql::exec(FillSupplier);
    Sql::exec(FillItemName);
    Sql::exec(FillPack);
    Sql::exec(fillKinds());
    result.billsWithoutSupplier = Sql::scalar(BillsWithoutSupplier).toInt();
    t.commit();
    return result;
}
