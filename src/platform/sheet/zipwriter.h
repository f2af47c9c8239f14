#pragma once
#include <QByteArray>
#include <QString>

// Writes a zip package (an .xlsx workbook is one): members deflated, in the order they are added, with
// the central directory at the end, as ZipArchive reads them. The whole package is kept in memory until
// it is written.
class ZipWriter
{
  public:
    void add(const QString &name, const QByteArray &bytes);
    // The package as a file; false with error() set when it cannot be written. An existing file is
    // replaced only once the whole package is written.
    bool save(const QString &path);
    QString error() const { return lastError; }

  private:
    QByteArray data, directory;
    quint16 entries = 0;
    QString lastError;
};
