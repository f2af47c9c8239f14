#include "report.h"
#include "reportengine.h"
#include "reportregistry.h"
#include "reportsink.h"

#include <QHash>
#include <memory>

namespace {
QHash<QString, std::shared_ptr<Report>> &instances()
{
    static QHash<QString, std::shared_ptr<Report>> all;
    return all;
}
} // namespace

Report::Report(ReportLayout layout) : form(std::move(layout)) {}

Report &Report::instance(const QString &name)
{
    auto &all = instances();
    auto it = all.find(name.toLower());
    if (it == all.end())
        it = all.insert(name.toLower(), std::make_shared<Report>(ReportRegistry::layout(name)));
    return **it;
}

void Report::unloadAll()
{
    instances().clear();
}

ReportDocument Report::document() const
{
    return ReportEngine::run(form, rows, {}, printedAt);
}

void Report::show()
{
    ReportJob job;
    job.kind = ReportJob::Kind::Preview;
    job.title = form.caption;
    job.document = std::make_shared<ReportDocument>(document());
    ReportSink::submit(job);
}

void Report::printOut(int copies)
{
    ReportJob job;
    job.kind = ReportJob::Kind::Print;
    job.title = form.caption;
    job.copies = std::max(1, copies);
    job.document = std::make_shared<ReportDocument>(document());
    ReportSink::submit(job);
}

void Report::exportPdf(const QString &path)
{
    ReportJob job;
    job.kind = ReportJob::Kind::Pdf;
    job.title = form.caption;
    job.path = path;
    job.document = std::make_shared<ReportDocument>(document());
    ReportSink::submit(job);
}
