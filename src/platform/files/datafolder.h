#pragma once
#include <QString>

// Where the shop's data lives: the database, the settings file, the GST templates and exports.
// $KORVANE_HOME when set, else the standard application data folder of this user.
namespace DataFolder {
QString path();                       // created when missing
QString file(const QString &name);    // a file inside the data folder
QString subfolder(const QString &name); // a folder inside the data folder, created when missing
QString settingsFile();               // korvane.ini
QString databaseFile();               // korvane.db
// The folder for the daily safety copy: $KORVANE_BACKUP when it is set and exists, else the data folder.
QString backupFolder();
} // namespace DataFolder
