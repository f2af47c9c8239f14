#include "reportrows.h"

#include <QSqlRecord>

ReportRows::ReportRows(QStringList columns, QList<QVariantList> rows)
    : cols(std::move(columns)), data(std::move(rows))
{
}

ReportRows ReportRows::fromQuery(QSqlQuery &query)
{
    ReportRows out;
    const QSqlRecord rec = query.record();
    for (int i = 0; i < rec.count(); ++i)
        out.cols << rec.fieldName(i);
    auto take = [&] {
        QVariantList row;
        // Room for one column added afterwards (addColumn) without moving every row.
        row.reserve(out.cols.size() + 1);
        for (int i = 0; i < out.cols.size(); ++i)
            row << query.value(i);
        out.data.append(std::move(row));
    };
    bool onRow = false;
    if (query.at() == QSql::BeforeFirstRow)
        onRow = query.next();
    else if (!query.isForwardOnly())
        onRow = query.first();
    else
        onRow = query.isValid();
    for (; onRow; onRow = query.next())
        take();
    return out;
}

int ReportRows::columnIndex(const QString &name) const
{
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant ReportRows::value(int row, int column) const
{
    if (row < 0 || row >= data.size() || column < 0) return QVariant();
    const QVariantList &r = data[row];
    return column < r.size() ? r[column] : QVariant();
}
