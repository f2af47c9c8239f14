#pragma once
#include "reportdocument.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>

// Draws laid-out pages on paper: a printer, a preview's printer or a PDF file. The same drawing
// serves all three, so what the preview shows is what the printer prints.
namespace ReportPainter {

// Sets the device's paper from the document (no margins: pages carry their own) and draws every page,
// `copies` times over, in one job. The device must not be painted on yet.
void print(const ReportDocument &doc, QPagedPaintDevice &device, int copies = 1);
// Draws one page on a painter whose device has `dpiX` x `dpiY` dots per inch, origin at the paper's corner.
void paintPage(QPainter &painter, const ReportPage &page, double dpiX, double dpiY);
// Writes the document to a PDF file; an error when the file cannot be written.
void writePdf(const ReportDocument &doc, const QString &path);

} // namespace ReportPainter
