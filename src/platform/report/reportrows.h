#pragma once
#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

// The rows a report prints, read once from a query or given as a plain table, so the report can
// count its pages before it prints the first one.
class ReportRows
{
  public:
    ReportRows() = default;
    ReportRows(QStringList columns, QList<QVariantList> rows);

    // Reads every row of an executed query, from its first row (or from the row it stands on, for a
    // forward-only query that has already moved).
    static ReportRows fromQuery(QSqlQuery &query);

    const QStringList &columns() const { return cols; }
    // The column of that name in any letter case; -1 when there is none.
    int columnIndex(const QString &name) const;
    int size() const { return int(data.size()); }
    bool isEmpty() const { return data.isEmpty(); }
    QVariant value(int row, int column) const;
    // A row's values as they stand, to read many without a copy of each (0 <= row < size()).
    const QVariantList &row(int row) const { return data.at(row); }
    void append(QVariantList row) { data.append(std::move(row)); }
    // Adds the rows of another list of the same columns after these.
    void appendRows(ReportRows &&more) { data.append(std::move(more.data)); }
    // Adds a column at the end, its value in each row given by `valueOf(row)`; the rows are extended
    // where they stand, not copied.
    template <class ValueOf> void addColumn(const QString &name, ValueOf valueOf)
    {
        cols << name;
        for (int r = 0; r < int(data.size()); ++r) {
            QVariantList &row = data[r];
            row.resize(cols.size() - 1);
            row.append(valueOf(r));
        }
    }

  private:
    QStringList cols;
    QList<QVariantList> data;
};
