#include "mdlkorvane.h"
#include "apperror.h"
#include "databasefile.h"
#include "schema.h"
#include "settings.h"
#include "sql.h"
#include "sqlfunctions.h"
#include "platform/files/datafolder.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace MdlKorvane {
namespace {
const QString connectionName = QStringLiteral("korvane");
}

QSqlDatabase DbConnection() { return QSqlDatabase::database(connectionName, false); }

void OpenConnection()
{
    const QString file = DataFolder::databaseFile();
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isValid() && db.isOpen() && db.databaseName() == file) {
            ReportConnect = QStringLiteral("dsn=Korvane;Persist Security Info=False;pwd=");
            return;
        }
    }
    CloseConnection();

    // A new database is made only in a new data folder; anything that is not a sound Korvane database is
    // refused before the program writes a byte into it.
    const DatabaseFile::Inspection found = DatabaseFile::inspect(file);
    bool create = false;
    switch (found.verdict) {
    case DatabaseFile::Verdict::Sound:
        break;
    case DatabaseFile::Verdict::Refused:
        throw DatabaseFile::Refused(file, found.reason);
    case DatabaseFile::Verdict::Missing:
    case DatabaseFile::Verdict::Blank: {
        const QStringList signs = DatabaseFile::shopSigns();
        if (!signs.isEmpty())
            throw DatabaseFile::Refused(
                file,
                QStringLiteral("The database is missing or empty, but this data folder already holds a "
                               "shop's data (%1). A new, empty database is made only in a new data "
                               "folder. Put the latest safety copy back as korvane.db (see \"Where "
                               "the data lives\" in the README), or start Korvane on a new data folder.")
                    .arg(signs.join(QStringLiteral("; "))));
        create = true;
        break;
    }
    }

    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(file);
        if (!db.open()) {
            const QString text = db.lastError().text();
            CloseConnection();
            throw DatabaseFile::Refused(file, QStringLiteral("SQLite could not open it: %1.").arg(text));
        }
        SqlFunctions::registerOn(db);
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
        q.exec(QStringLiteral("PRAGMA busy_timeout=5000"));
    }
    if (create) {
        try {
            Schema::createNewDatabase();
        } catch (const AppError &e) {
            CloseConnection();
            throw DatabaseFile::Refused(
                file, QStringLiteral("A new database could not be made in it: %1.").arg(e.description));
        }
    }
    if (!DatabaseReadOnly()) Settings::markDatabaseInUse();
    ReportConnect = QStringLiteral("dsn=Korvane;Persist Security Info=False;pwd=");
}

bool DatabaseReadOnly()
{
    const QSqlDatabase db = DbConnection();
    if (!db.isOpen()) return false;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return false;
    auto *handle = *static_cast<sqlite3 *const *>(v.data());
    if (!handle) return false;
    if (sqlite3_db_readonly(handle, "main") == 1) return true;
    // A file that opened for writing may still refuse the write lock (a read-only medium, a journal that
    // cannot be made): ask for it the way every save does, and give it back at once.
    if (sqlite3_get_autocommit(handle) == 0) return false; // a transaction is open: it could write
    const int rc = sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return (rc & 0xff) == SQLITE_READONLY || (rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_PERM;
}

void AfterConnect() {}

void CloseConnection()
{
    if (QSqlDatabase::contains(connectionName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(connectionName, false);
            if (db.isOpen()) db.close();
        }
        QSqlDatabase::removeDatabase(connectionName);
    }
}

bool IsAdmin() { return LoginRole.toUpper() == QLatin1String("ADMIN"); }

void LoadShopDetails()
{
    QSqlQuery q = Sql::exec(QStringLiteral(
        "SELECT compname, address1, City, Telno, Mobileno, Tinno, Drugs_licen, E_mail, gstno "
        "FROM compmaster WHERE compname IS NOT NULL AND compname <> '' ORDER BY rowid LIMIT 1"));
    if (!q.next()) return;
    ShopTitle = q.value(0).toString();
    ShopAddress = q.value(1).toString();
    ShopCity = q.value(2).toString();
    ShopPhone = q.value(3).toString();
    ShopMobile = q.value(4).toString();
    ShopTin = q.value(5).toString();
    ShopDrugLicence = q.value(6).toString();
    ShopEmail = q.value(7).toString();
    ShopGstNo = q.value(8).toString();
}

void ResetSharedValues()
{
    for (QString *v : {&ReportConnect, &LoginUser, &LoginRole, &LoginSource, &EntryUser, &EntryMode, &EditMode,
                       &ItemMasterFromSale, &NewItemName, &ExportRequest, &TickerRequest,
                       &TickerText, &ItemFilter, &RestrictSaleQty, &GstInRetailBill, &WholesalePortrait,
                       &WholesaleLandscape, &ShopTitle, &ShopAddress, &ShopCity, &ShopPhone, &ShopMobile,
                       &ShopTin, &ShopDrugLicence, &ShopEmail, &ShopGstNo, &BillLine1, &BillLine2, &BillLine3,
                       &ErrorText, &AmountFigures, &AmountWords, &WordsPiece})
        v->clear();
    ItemMasterCaller = ItemMasterCall::None;
}

} // namespace MdlKorvane
