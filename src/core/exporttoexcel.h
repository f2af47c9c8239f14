#pragma once
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>

// Copies the rows of a query result into a new workbook in the data folder's exports folder and hands
// it to the desktop to open: field names in row 1, rows 2 and 3 empty, the records from row 4.
// Numbers go in as numbers, stored dates as dates. Returns the file written (empty when none was).
// A failing step is passed over without a message; the query is left after its last row.
// `asShown`, when given, turns each value read into the one written (a report's figure as it prints it),
// given the field's name.
using SheetValue = std::function<QVariant(const QString &field, const QVariant &value)>;
QString ExportToExcel(QSqlQuery &records, const QString &title = QString(), const SheetValue &asShown = {});
