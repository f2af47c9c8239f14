#include "reportrecorder.h"
#include "reporterror.h"
#include "reportpainter.h"

ReportRecorder::ReportRecorder() : previous(ReportSink::installed())
{
    ReportSink::install(this);
}

ReportRecorder::~ReportRecorder()
{
    ReportSink::install(previous);
}

void ReportRecorder::pdf(const ReportJob &job)
{
    jobs.push_back(job);
    if (writePdfs) ReportPainter::writePdf(*job.document, job.path);
}

std::vector<ReportJob> ReportRecorder::of(ReportJob::Kind kind) const
{
    std::vector<ReportJob> out;
    for (const auto &j : jobs)
        if (j.kind == kind) out.push_back(j);
    return out;
}

int ReportRecorder::printedCopies() const
{
    int n = 0;
    for (const auto &j : of(ReportJob::Kind::Print))
        n += j.copies;
    return n;
}

const ReportJob &ReportRecorder::last() const
{
    if (jobs.empty()) throw ReportError(QStringLiteral("No report was shown or printed"));
    return jobs.back();
}
