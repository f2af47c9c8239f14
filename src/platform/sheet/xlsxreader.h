#pragma once
#include "sheettable.h"
#include "ziparchive.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// Reads an .xlsx workbook: sheet names in the workbook's order and each sheet's cells (shared and
// inline texts, numbers, yes/no values, and numbers formatted as dates or times turned into dates and
// times). Enough to read back what XlsxBook writes and the templates kept beside the database; a
// missing or damaged file gives error() and no sheets.
class XlsxReader {
  public:
    bool open(const QString &path);
    // The same from a workbook already in memory (a download, an attachment).
    bool openData(const QByteArray &bytes);
    QString error() const { return lastError; }

    QStringList sheetNames() const { return names; }
    // Reads sheet `index` (0-based) or the sheet named `name` (any letter case) into `out`.
    bool readSheet(int index, SheetTable &out);
    bool readSheet(const QString &name, SheetTable &out);

  private:
    enum class Shown { Number, Date, DateTime, Time };
    bool fail(const QString &why);
    void reset();
    bool readParts(const QString &what);
    bool readWorkbook();
    bool readSharedStrings();
    bool readStyles();
    QVariant number(const QString &text, int style) const;

    ZipArchive zip;
    QStringList names;
    QStringList sheetParts;
    QStringList shared;
    QList<Shown> styles; // how each cell style shows a number
    bool date1904 = false;
    QString lastError;
};
