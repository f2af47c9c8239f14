#pragma once
#include "reportpage.h"

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// A whole report laid out into pages: what a preview shows, a printer prints and a PDF holds.
// The number of pages is known from the start; each page is laid out the first time it is asked for
// and kept, so a preview shows its first page without waiting for the last. Copies share their pages.
// Used from one thread (the pages are made where they are asked for).
class ReportDocument
{
  public:
    QString title; // the layout's caption
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;

    ReportDocument() = default;
    // `count` pages; page i (from 0) is `make(i)`, called once, when the page is first asked for.
    ReportDocument(int count, std::function<ReportPage(int)> make);

    int pageCount() const;
    // Page i, counted from 0; an error (std::out_of_range) outside the document.
    const ReportPage &page(int i) const;
    // How many pages have been laid out so far.
    int laidOutPages() const;
    // Every page's text, pages separated by a form feed "\f" (as pdftotext separates them).
    QString text() const;

  private:
    struct Pages {
        std::function<ReportPage(int)> make;
        std::vector<std::unique_ptr<ReportPage>> made;
        int laidOut = 0;
    };
    std::shared_ptr<Pages> pages;
};
