#pragma once
#include <QDate>
#include <QString>

// The daily safety copy the sign-in screen makes before anyone signs in: korvane<day>.qrb, one per day of
// the month, so the folder holds the last month's copies and each day's copy replaces last month's.
namespace SafetyCopy
{

// "korvane5.qrb" on the 5th: the day without a leading zero.
QString fileName(const QDate &day);
// Where the copy goes: the backup root from the settings, else $KORVANE_BACKUP, when it is an existing
// folder that can be written; else the data folder. A root that is set but missing (a drive not plugged
// in) is not made, so no copy lands on the computer's own disk under the drive's name.
QString folder();
// Makes today's copy and returns its path. A copy that fails in the chosen folder is tried once more in the
// data folder (the first failure is then written into *problem); throws AppError (with every reason)
// when no copy could be made, and at once when the copy failed its check (DatabaseCopy::DamagedCopy).
QString make(const QDate &day = QDate::currentDate(), QString *problem = nullptr);
// The same for a copy of another name ("QV3.qrb"), in the same folders by the same rules.
QString makeNamed(const QString &name, QString *problem = nullptr);

} // namespace SafetyCopy
