#pragma once
#include <QString>
#include <QVariant>

// The few settings kept in korvane.ini in the data folder, for values that must not be built in.
namespace Settings {
QVariant value(const QString &key, const QVariant &fallback = {});
void setValue(const QString &key, const QVariant &value);
QString firstUser();     // Login/User, "ADMIN": the first account of a new database and the sign-in prefill
QString firstPassword(); // Login/Password, "KESTO"
QString backupRoot();    // Backup/Root: folder of the daily safety copy; empty: the data folder
QString updateServer();  // Update/Server: base address of the online update; empty: no check
// Database/InUseSince: when this data folder's database was first opened. Written by the program, so
// that a database missing later is never mistaken for a new data folder.
QString databaseInUseSince();
void markDatabaseInUse();
} // namespace Settings
