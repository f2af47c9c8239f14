#include "sheettable.h"

#include <QDateTime>
#include <cmath>

namespace {
// Serial 0 is 30/12/1899 once the phantom 29/02/1900 of the 1900 system is allowed for.
const QDate serialBase(1899, 12, 30);
} // namespace

SheetTable::SheetTable(const QString &name, QList<QVariantList> rows)
    : sheetName(name), cells(std::move(rows))
{
    for (const QVariantList &r : cells) columns = std::max(columns, int(r.size()));
}

QVariant SheetTable::value(int row, int col) const
{
    if (row < 0 || row >= cells.size() || col < 0) return {};
    const QVariantList &r = cells[row];
    return col < r.size() ? r[col] : QVariant();
}

QString SheetTable::text(int row, int col) const
{
    const QVariant v = value(row, col);
    switch (v.typeId()) {
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default: return v.toString();
    }
}

QStringList SheetTable::headings() const
{
    QStringList out;
    for (int c = 0; c < columns; ++c) out << text(0, c);
    return out;
}

int SheetTable::headingColumn(const QString &heading, Qt::CaseSensitivity cs) const
{
    const QString wanted = heading.trimmed();
    for (int c = 0; c < columns; ++c)
        if (text(0, c).trimmed().compare(wanted, cs) == 0) return c;
    return -1;
}

QVariant SheetTable::value(int dataRow, const QString &heading, Qt::CaseSensitivity cs) const
{
    if (dataRow < 0) return {};
    const int col = headingColumn(heading, cs);
    return col < 0 ? QVariant() : value(dataRow + 1, col);
}

QDate SheetTable::dateFromSerial(double serial)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958465) return {};
    const qint64 days = qint64(std::floor(serial));
    // Serials below 61 lie before the phantom leap day, so they count from one day later.
    return serialBase.addDays(days < 61 ? days + 1 : days);
}

QDateTime SheetTable::dateTimeFromSerial(double serial)
{
    const QDate d = dateFromSerial(serial);
    if (!d.isValid()) return {};
    const qint64 ms = std::llround((serial - std::floor(serial)) * 86400000.0);
    return QDateTime(d, QTime(0, 0)).addMSecs(ms);
}

double SheetTable::serialFromDate(const QDate &date)
{
    if (!date.isValid()) return 0;
    const qint64 days = serialBase.daysTo(date);
    return double(days < 61 ? days - 1 : days);
}
