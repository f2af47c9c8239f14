/*
 * Finds and unpacks the members of a zip package held in memory. openData() keeps the bytes,
 * locates the end record from the back and walks the central directory into members, with order
 * holding the names in directory sequence. read() then uses a member's entry to find its data,
 * unpacks it and compares the checksum. Sizes and offsets come from the file, so they are checked
 * against the data before bytes are read through them.
 */
#include "ziparchive.h"

#include <QFile>
#include <zlib.h>

namespace {
constexpr quint32 endOfDirectorySig = 0x06054b50;
constexpr quint32 directoryEntrySig = 0x02014b50;
constexpr quint32 localHeaderSig = 0x04034b50;
// No member of a workbook comes near this; a larger claim is a damaged or hostile file.
constexpr quint32 largestMember = 512u * 1024 * 1024;
// Deflate never packs better than about 1:1032, so a bigger claimed size is a damaged header.
constexpr quint64 bestDeflateRatio = 1040;

// Bytes 34 12 give 0x1234, whatever the byte order or alignment rules of the machine. Neither this
// nor u32() checks the range; the caller must know the bytes exist.
quint16 u16(const QByteArray &b, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint16(p[0] | (p[1] << 8));
}

quint32 u32(const QByteArray &b, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    // Each byte is widened before shifting, because a plain uchar would become a signed int and a
    // high byte shifted by 24 would overflow it.
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}
} // namespace

bool ZipArchive::fail(const QString &why)
{
    lastError = why;
    return false;
}

bool ZipArchive::open(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Could not open %1: %2").arg(path, f.errorString()));
    return openData(f.readAll());
}

bool ZipArchive::openData(const QByteArray &bytes)
{
    data = bytes;
    members.clear();
    order.clear();
    lastError.clear();
    const QString notZip = QStringLiteral("The file is not a workbook package or is damaged.");

    // The end record sits in the last 22 bytes plus a comment of at most 64 KB.
    qsizetype end = -1;
    // With fewer than 22 bytes the start is negative and the loop does not run, so the file is
    // refused.
    for (qsizetype at = data.size() - 22; at >= 0 && at >= data.size() - 22 - 0xFFFF; --at) {
        if (u32(data, at) == endOfDirectorySig) {
            end = at;
            break;
        }
    }
    if (end < 0) return fail(notZip);
    const quint16 entries = u16(data, end + 10);
    const quint32 dirSize = u32(data, end + 12);
    const quint32 dirOffset = u32(data, end + 16);
    // These all-ones values are how a Zip64 package marks fields whose real values are stored
    // elsewhere.
    if (dirOffset == 0xFFFFFFFFu || entries == 0xFFFF)
        return fail(QStringLiteral("Workbook packages over 4 GB are not supported."));
    // The directory must lie wholly before the end record. The sum is made in 64 bits, as two
    // 32-bit values could wrap round.
    if (qint64(dirOffset) + dirSize > end) return fail(notZip);

    qsizetype at = dirOffset;
    for (int i = 0; i < entries; ++i) {
        if (at + 46 > end || u32(data, at) != directoryEntrySig) return fail(notZip);
        Member m;
        m.method = u16(data, at + 10);
        m.crc = u32(data, at + 16);
        m.packedSize = u32(data, at + 20);
        m.size = u32(data, at + 24);
        const quint16 nameLen = u16(data, at + 28);
        const quint16 extraLen = u16(data, at + 30);
        const quint16 commentLen = u16(data, at + 32);
        m.localOffset = u32(data, at + 42);
        if (at + 46 + nameLen > end) return fail(notZip);
        const QString name = QString::fromUtf8(data.constData() + at + 46, nameLen);
        // A repeated name is listed once, and the later entry replaces the earlier one in members.
        if (!members.contains(name)) order << name;
        members.insert(name, m);
        at += 46 + nameLen + extraLen + commentLen;
    }
    return true;
}

bool ZipArchive::read(const QString &name, QByteArray &out)
{
    out.clear();
    const auto it = members.constFind(name);
    if (it == members.constEnd()) return fail(QStringLiteral("The workbook has no part %1.").arg(name));
    const Member &m = *it;
    const QString damaged = QStringLiteral("The part %1 of the workbook is damaged.").arg(name);
    const qint64 local = m.localOffset;
    if (local + 30 > data.size() || u32(data, local) != localHeaderSig) return fail(damaged);
    // The local header has its own name and extra lengths, which may differ from those in the
    // directory, so the data start has to be worked out from here.
    const qint64 start = local + 30 + u16(data, local + 26) + u16(data, local + 28);
    if (start + qint64(m.packedSize) > data.size() || m.size > largestMember) return fail(damaged);
    const auto *packed = reinterpret_cast<const Bytef *>(data.constData() + start);

    if (m.method == 0) {
        // Stored data is copied by m.size while the range check used packedSize, so the two must
        // agree.
        if (m.packedSize != m.size) return fail(damaged);
        out = QByteArray(reinterpret_cast<const char *>(packed), m.size);
    } else if (m.method == 8) {
        // Tested before the buffer is allocated: 100 packed bytes may claim at most 100 * 1040 +
        // 64 = 104064.
        if (quint64(m.size) > quint64(m.packedSize) * bestDeflateRatio + 64) return fail(damaged);
        out.resize(m.size);
        z_stream z{};
        // Negative window bits select raw deflate, since zip members carry no zlib header.
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return fail(damaged);
        z.next_in = const_cast<Bytef *>(packed);
        z.avail_in = m.packedSize;
        z.next_out = reinterpret_cast<Bytef *>(out.data());
        z.avail_out = m.size;
        // One call is enough because the whole input and a buffer of the full size are present. A
        // stream that ends early or needs more room fails the test below.
        const int rc = inflate(&z, Z_FINISH);
        const uLong produced = z.total_out;
        inflateEnd(&z);
        if (rc != Z_STREAM_END || produced != m.size) {
            out.clear();
            return fail(damaged);
        }
    } else {
        return fail(
            QStringLiteral("The part %1 of the workbook is packed in a way not supported.").arg(name));
    }
    // The checksum covers the unpacked bytes. On a mismatch out is emptied, so a caller does not
    // receive damaged content along with the false result.
    const uLong crc =
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(out.constData()), uInt(out.size()));
    if (crc != m.crc) {
        out.clear();
        return fail(damaged);
    }
    return true;
}
