#pragma once
#include "reportsink.h"

#include <vector>

// Stands in for the preview windows and the printer while tests drive the screens: keeps every job
// with its pages, so a test reads what would have been shown or printed. PDF files are still
// written (a file opens no window), unless writePdfs is turned off. Installed for its lifetime; the
// sink it replaced comes back when it goes.
class ReportRecorder : public ReportSink
{
  public:
    ReportRecorder();
    ~ReportRecorder() override;

    std::vector<ReportJob> jobs;
    bool writePdfs = true;

    void preview(const ReportJob &job) override { jobs.push_back(job); }
    void print(const ReportJob &job) override { jobs.push_back(job); }
    void pdf(const ReportJob &job) override;

    // The jobs of one kind, in order.
    std::vector<ReportJob> of(ReportJob::Kind kind) const;
    int previews() const { return int(of(ReportJob::Kind::Preview).size()); }
    // Copies printed in all print jobs.
    int printedCopies() const;
    // The last job; an error when there is none.
    const ReportJob &last() const;
    void clear() { jobs.clear(); }

  private:
    ReportSink *previous;
};
