#pragma once
#include <QSqlDatabase>
#include <QString>

// The values every screen shares for the whole run, and the one database connection.
// Each starts empty and keeps what was last written into it.
namespace MdlKorvane {

// Connection
QSqlDatabase DbConnection();     // the open connection to korvane.db in the data folder
// Opens (or re-opens on another data folder) and sets ReportConnect. The file is looked at first
// (DatabaseFile::inspect): a new database is made only in a new data folder, and a file that is not a sound
// Korvane database is refused, untouched, with DatabaseFile::Refused naming the path and the reason.
void OpenConnection();
// Whether the open database refuses writes (a read-only file or medium): no bill could be saved.
bool DatabaseReadOnly();
void AfterConnect();             // nothing to do after connecting
void CloseConnection();          // closes the connection (end of the program, tests)
inline QString ReportConnect;    // connection text handed to the report-file control

// Signed-in operator
inline QString LoginUser;
inline QString LoginRole;
inline QString LoginSource;
inline QString EntryUser;
bool IsAdmin(); // the upper-cased LoginRole is "ADMIN"

// Hand-over values between screens
inline QString EntryMode;
inline QString EditMode;
// Which screen opened the item master and waits for the name of the medicine it saves.
enum class ItemMasterCall { None, Purchase };
inline ItemMasterCall ItemMasterCaller = ItemMasterCall::None;
inline QString ItemMasterFromSale;
inline QString NewItemName;
inline QString ExportRequest;
inline QString TickerRequest;
inline QString TickerText;

// Settings (from the Setup table)
inline QString ItemFilter;
inline QString RestrictSaleQty;
inline QString GstInRetailBill;
inline QString WholesalePortrait;
inline QString WholesaleLandscape;

// The shop's own details (first compmaster row with a name)
inline QString ShopTitle;
inline QString ShopAddress;
inline QString ShopCity;
inline QString ShopPhone;
inline QString ShopMobile;
inline QString ShopTin;
inline QString ShopDrugLicence;
inline QString ShopEmail;
inline QString ShopGstNo;
void LoadShopDetails(); // reads the shop values from compmaster; leaves them as they were when no row has a name

// Bill terms lines
inline QString BillLine1;
inline QString BillLine2;
inline QString BillLine3;

// Errors and amounts in words
inline QString ErrorText;
inline QString AmountFigures;
inline QString AmountWords;
inline QString WordsPiece;

// The program's file name, which titles the procedure-error box.
inline const QString ProgramName = QStringLiteral("korvane");

// Empties every shared value (a new run; used between tests).
void ResetSharedValues();

} // namespace MdlKorvane
