#pragma once
#include "reportpage.h"

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <vector>

// A whole report laid out into pages: what a preview shows, a printer prints and a PDF holds.
class ReportDocument
{
  public:
    QString title; // the layout's caption
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<ReportPage> pages;

    int pageCount() const { return int(pages.size()); }
    // Page i, counted from 0.
    const ReportPage &page(int i) const { return pages.at(size_t(i)); }
    // Every page's text, pages separated by a form feed "\f" (as pdftotext separates them).
    QString text() const;
};
