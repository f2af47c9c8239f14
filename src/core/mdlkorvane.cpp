#include "mdlkorvane.h"
#include "apperror.h"
#include "schema.h"
#include "sql.h"
#include "sqlfunctions.h"
#include "platform/files/datafolder.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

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
    const bool isNew = !QFileInfo::exists(file) || QFileInfo(file).size() == 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(file);
        if (!db.open()) {
            const QString text = db.lastError().text();
            throw AppError(3044, QStringLiteral("Could not open the database file %1: %2").arg(file, text),
                           QStringLiteral("SQLite"));
        }
        SqlFunctions::registerOn(db);
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
        q.exec(QStringLiteral("PRAGMA busy_timeout=5000"));
    }
    if (isNew || !Sql::tableExists(QStringLiteral("item"))) Schema::createNewDatabase();
    ReportConnect = QStringLiteral("dsn=Korvane;Persist Security Info=False;pwd=");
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
                       &ItemMasterCaller, &ItemMasterFromSale, &NewItemName, &ExportRequest, &TickerRequest,
                       &TickerText, &ItemFilter, &RestrictSaleQty, &GstInRetailBill, &WholesalePortrait,
                       &WholesaleLandscape, &ShopTitle, &ShopAddress, &ShopCity, &ShopPhone, &ShopMobile,
                       &ShopTin, &ShopDrugLicence, &ShopEmail, &ShopGstNo, &BillLine1, &BillLine2, &BillLine3,
                       &ErrorText, &AmountFigures, &AmountWords, &WordsPiece})
        v->clear();
}

} // namespace MdlKorvane
