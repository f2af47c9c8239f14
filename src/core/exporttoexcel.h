#pragma once
#include <QSqlQuery>
#include <QString>

// Copies the rows of a query result into a new workbook in the data folder's exports folder and hands
// it to the desktop to open: field names in row 1, rows 2 and 3 empty, the records from row 4.
// Numbers go in as numbers, stored dates as dates. Returns the file written (empty when none was).
// A failing step is passed over without a message; the query is left after its last row.
QString ExportToExcel(QSqlQuery &records, const QString &title = QString());
