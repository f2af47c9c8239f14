#pragma once
#include "sheettable.h"

#include <QString>
#include <QStringList>
#include <memory>

// Reads an Excel 97-2003 workbook (.xls), the form in which suppliers send their bills: the sheet
// names in the workbook's order and each sheet's cells. Reading only; a missing, damaged or
// password-protected file gives error() and no sheets.
class XlsReader {
  public:
    XlsReader();
    ~XlsReader();
    XlsReader(const XlsReader &) = delete;
    XlsReader &operator=(const XlsReader &) = delete;

    bool open(const QString &path);
    void close();
    bool isOpen() const { return handle != nullptr; }
    QString error() const { return lastError; }

    QStringList sheetNames() const { return names; }
    // Reads sheet `index` (0-based) or the sheet named `name` (any letter case) into `out`.
    bool readSheet(int index, SheetTable &out);
    bool readSheet(const QString &name, SheetTable &out);

  private:
    bool fail(const QString &what, int code);

    const void *handle = nullptr;
    QStringList names;
    QString lastError;
};
