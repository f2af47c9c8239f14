#include "printersink.h"
#include "reporterror.h"
#include "reportpainter.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

void PrinterSink::preview(const ReportJob &job)
{
    // The dialog owns its printer and deletes itself when closed; the pages stay with it, so
    // binding the layout again does not change a preview that is open.
    auto *dialog = new QPrintPreviewDialog(nullptr, Qt::Window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(job.title);
    QPrinter *printer = dialog->printer();
    printer->setFullPage(true);
    printer->setDocName(job.title);
    printer->setPageLayout(
        QPageLayout(job.document->pageSize, job.document->orientation, QMarginsF(0, 0, 0, 0)));
    std::shared_ptr<const ReportDocument> doc = job.document;
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [doc](QPrinter *p) {
        p->setFullPage(true);
        ReportPainter::print(*doc, *p, 1);
    });
    if (job.maximised)
        dialog->showMaximized();
    else
        dialog->show();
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
