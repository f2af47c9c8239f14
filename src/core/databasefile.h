#pragma once
#include "apperror.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The shop's database file as the program finds it before working on it: is it there, is it a Korvane
// database, can its tables be read. The look is cheap (one read-only connection, a few dozen rows of each
// table: the first, the last, some spread over it and more towards its end, where the latest work is) but
// real: a file put back beside a crashed run's journal, or cut short, fails it, while a full integrity check
// would be too slow for every start on a file of several years' bills.
namespace DatabaseFile
{

// The SQLite application id that marks a database as Korvane's ("KRVN").
constexpr int ApplicationId = 0x4B52564E;

// The tables every Korvane database has held since its first version: the shop's records and its accounts.
QStringList centralTables();

enum class Verdict {
    Missing, // no file, or an empty one
    Blank,   // an SQLite file that holds no table at all (a first start that never finished)
    Sound,   // a Korvane database whose tables can be read
    Refused, // anything else; reason says what
};

struct Inspection {
    Verdict verdict = Verdict::Missing;
    QString reason;
};

// Looks at the file through a read-only connection: the file is never changed, whatever it holds.
Inspection inspect(const QString &path);

// What in the data folder shows that a shop already keeps its data there: the program's own note in
// korvane.ini, the database's journal files, safety copies in the data folder or the backup root.
// Empty for a new data folder.
QStringList shopSigns();

// "korvane5.qrb" on the 5th: the daily safety copy, named by the day of the month without a leading zero.
QString safetyCopyName(const QDate &day);
bool isSafetyCopyName(const QString &fileName);

// The database the program was asked to open was refused; path and reason for the operator and the log.
class Refused : public AppError
{
  public:
    Refused(const QString &path, const QString &reason)
        : AppError(3049, reason, QStringLiteral("Korvane")), path(path), reason(reason)
    {
    }
    QString path;
    QString reason;
};

} // namespace DatabaseFile
