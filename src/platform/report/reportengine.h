#pragma once
#include "reportdocument.h"
#include "reportlayout.h"
#include "reportrows.h"

#include <QDateTime>
#include <QHash>
#include <QString>

// Lays a record set out on a form: the report header once at the top of the first page, the page
// header at the top of every page, one detail band per row (a band that does not fit starts a new
// page), the page footer at the foot of every page and the report footer once after the last row.
// A label's "%p" becomes the page number, "%P" the number of pages, "%d" the date (dd/mm/yyyy) and
// "%T" the time (hh:mm:ss) of printing. Text is broken into lines within its width; a control that
// grows gets taller to hold all of it and pushes down what lies below it in its section.
namespace ReportEngine {

// `formulas` are the named values of a report file (names in lower case); `printedAt` is the moment
// the special fields show (now when invalid). A field bound to a column the rows lack is an error.
ReportDocument run(const ReportLayout &layout, const ReportRows &rows,
                   const QHash<QString, QString> &formulas = {}, const QDateTime &printedAt = QDateTime());

} // namespace ReportEngine
