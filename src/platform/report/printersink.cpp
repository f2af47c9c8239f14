#include "printersink.h"
#include "reporterror.h"
#include "reportpainter.h"
#include "reportpreview.h"

#include <QPrinter>
#include <QPrinterInfo>

void PrinterSink::preview(const ReportJob &job)
{
    // The window keeps the pages it was given, so binding the layout again does not change a
    // preview that is open.
    auto *preview = new ReportPreview(job.document, job.title);
    if (job.maximised)
        preview->showMaximized();
    else
        preview->show();
}

void PrinterSink::print(const ReportJob &job)
{
    if (QPrinterInfo::defaultPrinter().isNull()) throw ReportError(QStringLiteral("No printer is installed"));
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(job.title);
    // Copies go as repeated pages of one job, so a printer driver that ignores a copy count still
    // gives the counter every copy.
    ReportPainter::print(*job.document, printer, job.copies);
}

void PrinterSink::pdf(const ReportJob &job)
{
    ReportPainter::writePdf(*job.document, job.path);
}
