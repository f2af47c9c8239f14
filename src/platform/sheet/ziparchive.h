#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// Reads the members of a zip package (an .xlsx workbook is one). Enough of the format for the
// packages spreadsheet programs write: stored and deflated members listed in the central directory.
// A damaged or foreign file gives an error text, never a crash.
class ZipArchive {
  public:
    bool open(const QString &path);
    bool openData(const QByteArray &bytes);
    QString error() const { return lastError; }

    QStringList names() const { return order; }
    bool contains(const QString &name) const { return members.contains(name); }
    // The member's unpacked bytes; false with error() set when it is missing or damaged.
    bool read(const QString &name, QByteArray &out);

  private:
    struct Member {
        quint16 method = 0;
        quint32 crc = 0;
        quint32 packedSize = 0;
        quint32 size = 0;
        quint32 localOffset = 0;
    };
    bool fail(const QString &why);

    QByteArray data;
    QHash<QString, Member> members;
    QStringList order;
    QString lastError;
};
