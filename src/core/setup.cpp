/*
 * Fills the Setup table with option rows and reads their choices back by code. SetupDefaults walks
 * the list from SetupOptions, while SettingRefresh copies five choices into the shared values of
 * MdlKorvane as they stand at that moment. A row changed afterwards reaches those values through
 * another SettingRefresh.
 */
#include "setup.h"
#include "apperror.h"
#include "errors.h"
#include "mdlkorvane.h"
#include "sql.h"

#include <QSqlQuery>

const std::vector<SetupOption> &SetupOptions()
{
    // Built once, on the first call, so the returned reference stays valid between calls.
    static const std::vector<SetupOption> options = {
        {"BOSP", "W - Retail Sale Bill on Slip Printer.", "N"},
        {"CLUOS", "V - Check Latest Update On Startup.", "Y"},
        {"WSBP", "T - Whole Sale in Portrait.", "Y"},
        {"WSBL", "U - Whole Sale in Landscape.", "N"},
        {"SQRBN", "S - Restrict sale qty on batch no.", "N"},
        {"PRBNP", "R - Print Retail Bill NO Preview.", "N"},
        {"PRINT2C", "P - Print Retail Bill in 2 Copies.", "N"},
        {"PRINT3C", "Q - Print Retail Bill in 3 Copies.", "N"},
        {"GSTRETB", "O - GST In Retail Bill.", "Y"},
        {"MYITEM", "N - My Item in Item List", "N"},
        {"TAOFS", "A - Tax Applicable on Free Samples", "N"},
        {"RSRFP", "B - Retail Sale Rate from Purchases", "N"},
        {"RSRFM", "C - Retail Sale Rate from Medicne Master", "N"},
        {"RSRFPM", "D - Retail Sale Rate from Purchases and Medicne Master", "N"},
        {"TAXONMRP", "E - Tax on MRP", "N"},
        {"BAKONSTART", "F - Backup on Start", "Y"},
        {"DFEDS30", "G - Default Expiry Days 30", "Y"},
        {"DFEDS60", "H - Default Expiry Days 60", "N"},
        {"DFEDS90", "I - Default Expiry Days 90", "N"},
        {"DFEDS120", "J - Default Expiry Days 120", "N"},
        {"BNMS", "K - Batch no manual in sale.", "N"},
        {"ISOS", "L - Item search on salt in sale.", "N"},
        {"ISOC", "M - Item search on company in sale.", "N"},
    };
    return options;
}

void SetupDefaults()
{
    for (const SetupOption &o : SetupOptions()) {
        // Matched by code alone: a code with one row or several is skipped, and a second run
        // inserts nothing.
        const int count =
            Sql::scalar("SELECT count(*) FROM Setup WHERE Code = :code", {{":code", o.code}}).toInt();
        if (count == 0)
            Sql::exec("INSERT INTO Setup (Details, Code, Choice) VALUES (:details, :code, :choice)",
                      {{":details", o.details}, {":code", o.code}, {":choice", o.choice}});
    }
}

QString SetupChoice(const QString &code)
{
    // With duplicate rows of a code the lowest rowid wins, the same row SettingRefresh reads.
    return Sql::scalar("SELECT Choice FROM Setup WHERE Code = :code ORDER BY rowid", {{":code", code}}).toString();
}

namespace {
// A choice that must exist: the refresh stops at a missing WSBP or WSBL row.
QString requiredChoice(const QString &code)
{
    QSqlQuery q = Sql::exec("SELECT Choice FROM Setup WHERE Code = :code ORDER BY rowid", {{":code", code}});
    if (!q.next()) throw AppError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                                       "deleted. Requested operation requires a current record."),
                                  QStringLiteral("Korvane"));
    const QString c = q.value(0).toString();
    // A row that exists with a null or empty choice counts as "N"; only a missing row throws.
    return c.isEmpty() ? QStringLiteral("N") : c;
}
} // namespace

void SettingRefresh()
{
    using namespace MdlKorvane;
    // The order matters when a row is missing: without WSBP nothing below is assigned, and without
    // WSBL the portrait value is already new while the other four keep their former values.
    Trap::procedure(QStringLiteral("SettingRefresh"), [] {
        WholesalePortrait = requiredChoice("WSBP");
        WholesaleLandscape = requiredChoice("WSBL");
        {
            QSqlQuery q = Sql::exec("SELECT Choice FROM Setup WHERE Code = 'MYITEM' ORDER BY rowid");
            // Without a MYITEM row the filter keeps its former value, unlike the two values below,
            // which become empty.
            if (q.next()) {
                const QString c = q.value(0).toString();
                // The text starts with "and", so it has to follow an existing condition in a
                // query. The match is exact: "y" gives an empty filter.
                ItemFilter = c == QLatin1String("Y") ? QStringLiteral(" and myitem = 'Y' ") : QString();
            }
        }
        {
            QSqlQuery q = Sql::exec("SELECT Choice FROM Setup WHERE Code = 'GSTRETB' ORDER BY rowid");
            // A missing row or null choice gives an empty string here, not "N".
            GstInRetailBill = q.next() ? q.value(0).toString() : QString();
        }
        {
            QSqlQuery q = Sql::exec("SELECT Choice FROM Setup WHERE Code = 'SQRBN' ORDER BY rowid");
            RestrictSaleQty = q.next() ? q.value(0).toString() : QString();
        }
    });
}
