#include "reportdocument.h"

#include <QStringList>
#include <stdexcept>

ReportDocument::ReportDocument(int count, std::function<ReportPage(int)> make)
    : pages(std::make_shared<Pages>())
{
    pages->make = std::move(make);
    pages->made.resize(size_t(std::max(0, count)));
}

int ReportDocument::pageCount() const
{
    return pages ? int(pages->made.size()) : 0;
}

const ReportPage &ReportDocument::page(int i) const
{
    if (i < 0 || i >= pageCount())
        throw std::out_of_range("page " + std::to_string(i) + " of " + std::to_string(pageCount()));
    std::unique_ptr<ReportPage> &slot = pages->made[size_t(i)];
    if (!slot) {
        slot = std::make_unique<ReportPage>(pages->make(i));
        ++pages->laidOut;
    }
    return *slot;
}

int ReportDocument::laidOutPages() const
{
    return pages ? pages->laidOut : 0;
}

QString ReportDocument::text() const
{
    QStringList out;
    for (int i = 0; i < pageCount(); ++i)
        out << page(i).text();
    return out.join(QLatin1Char('\f'));
}
