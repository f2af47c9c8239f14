#pragma once
#include "reportsink.h"

// The real thing: a modeless preview window from which the operator pages and prints, a job sent
// straight to the default printer without a dialog, and PDF files.
class PrinterSink : public ReportSink
{
  public:
    void preview(const ReportJob &job) override;
    void print(const ReportJob &job) override;
    void pdf(const ReportJob &job) override;
};
