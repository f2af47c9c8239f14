/*
 * Builds a zip package in two byte arrays that grow side by side: one takes each member's local
 * header and packed bytes, the other its directory entry. Both take one shared run of fields, so
 * the two descriptions of a member agree. Saving writes the first array, then the second, then an
 * end record with their sizes. An error, once set, is not cleared, so later saves return false.
 */
#include "zipwriter.h"

#include <QSaveFile>
#include <zlib.h>

namespace
{
constexpr quint32 endOfDirectorySig = 0x06054b50;
constexpr quint32 directoryEntrySig = 0x02014b50;
constexpr quint32 localHeaderSig = 0x04034b50;
constexpr quint16 deflated = 8;
constexpr quint16 needsVersion = 20;
// 1 January 1980, midnight: the members carry no time of their own.
constexpr quint16 dosTime = 0;
// Day in the low five bits, month above it, years since 1980 above that: (1 << 5) | 1 is 33, so
// month 1, day 1, year 0.
constexpr quint16 dosDate = (1 << 5) | 1;

void put16(QByteArray &b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

void put32(QByteArray &b, quint32 v)
{
    // Lowest byte first, whatever the machine's own order: 0x04034b50 goes out as 50 4b 03 04.
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

QByteArray deflate(const QByteArray &bytes)
{
    z_stream z{};
    // Negative window bits give a bare deflate stream without zlib's header and checksum, the form
    // a zip member holds.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound gives room for the worst case, so the single Z_FINISH call can end the stream.
    QByteArray out(qsizetype(deflateBound(&z, uLong(bytes.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    const int rc = ::deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return rc == Z_STREAM_END ? out : QByteArray();
}
} // namespace

void ZipWriter::add(const QString &name, const QByteArray &bytes)
{
    const QByteArray fileName = name.toUtf8();
    const QByteArray packed = deflate(bytes);
    // Returns before either array is touched, so a member that fails leaves no half entry.
    if (packed.isEmpty() && !bytes.isEmpty()) {
        lastError = QStringLiteral("Could not pack %1.").arg(name);
        return;
    }
    const quint32 crc = quint32(
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
    // Taken before this member is appended, so it is where its local header begins.
    const quint32 offset = quint32(data.size());
    // The fields the local header and the directory entry share, from the version needed on.
    QByteArray common;
    put16(common, needsVersion);
    put16(common, 0x0800); // the name is UTF-8
    put16(common, deflated);
    put16(common, dosTime);
    put16(common, dosDate);
    put32(common, crc);
    put32(common, quint32(packed.size()));
    put32(common, quint32(bytes.size()));
    put16(common, quint16(fileName.size()));
    put16(common, 0); // no extra field

    put32(data, localHeaderSig);
    data.append(common);
    data.append(fileName);
    data.append(packed);

    put32(directory, directoryEntrySig);
    put16(directory, needsVersion); // made by
    directory.append(common);
    put16(directory, 0); // no comment
    put16(directory, 0); // disk
    put16(directory, 0); // internal attributes
    put32(directory, 0); // external attributes
    put32(directory, offset);
    directory.append(fileName);
    ++entries;
}

bool ZipWriter::save(const QString &path)
{
    if (!lastError.isEmpty()) return false;
    QByteArray end;
    put32(end, endOfDirectorySig);
    put16(end, 0);
    put16(end, 0);
    put16(end, entries);
    put16(end, entries);
    put32(end, quint32(directory.size()));
    // The directory is written right after the members, so their total size is its offset.
    put32(end, quint32(data.size()));
    put16(end, 0);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() ||
        f.write(directory) != directory.size() || f.write(end) != end.size() || !f.commit()) {
        lastError = QStringLiteral("Could not write %1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}
