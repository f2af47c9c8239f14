#pragma once
#include "reportdocument.h"

#include <QString>
#include <memory>

// One thing a screen asks of a report: a preview window, a printed job or a PDF file.
struct ReportJob {
    enum class Kind { Preview, Print, Pdf };

    Kind kind = Kind::Preview;
    QString title;          // the window or print job title
    int copies = 1;         // printed copies
    QString path;           // the PDF file
    bool maximised = false; // the preview fills the screen
    std::shared_ptr<const ReportDocument> document;
};

// Where reports go: the real preview windows and printer (PrinterSink) or, in tests, a recorder
// (ReportRecorder), so no test ever opens a window or waits on a printer.
class ReportSink
{
  public:
    virtual ~ReportSink() = default;
    virtual void preview(const ReportJob &job) = 0;
    virtual void print(const ReportJob &job) = 0;
    virtual void pdf(const ReportJob &job) = 0;

    // Replaces the sink (nullptr restores the real one). The caller keeps ownership.
    static void install(ReportSink *sink);
    // The sink installed in place of the real one; nullptr when none is.
    static ReportSink *installed();
    static ReportSink &current();
    // Hands a job to the current sink by its kind.
    static void submit(const ReportJob &job);
};
