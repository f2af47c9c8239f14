#include "reportsink.h"
#include "printersink.h"

namespace {
ReportSink *replacement = nullptr;
} // namespace

void ReportSink::install(ReportSink *sink)
{
    replacement = sink;
}

ReportSink *ReportSink::installed()
{
    return replacement;
}

ReportSink &ReportSink::current()
{
    static PrinterSink printer;
    return replacement ? *replacement : printer;
}

void ReportSink::submit(const ReportJob &job)
{
    ReportSink &sink = current();
    switch (job.kind) {
    case ReportJob::Kind::Preview:
        sink.preview(job);
        break;
    case ReportJob::Kind::Print:
        sink.print(job);
        break;
    case ReportJob::Kind::Pdf:
        sink.pdf(job);
        break;
    }
}
