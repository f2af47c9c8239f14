#pragma once
#include "reportcontrol.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <vector>

// One thing placed on a printed page: text (already broken into the lines it prints as), a line or
// a box, with its place in twips from the paper's top-left corner.
struct PageItem {
    enum class Kind { Text, Line, Box };

    Kind kind = Kind::Text;
    QString name;    // the control's name (detail items repeat it once per row)
    QString section; // the section it came from
    QRectF rect;     // twips
    QStringList lines;
    QFont font;
    Qt::Alignment align = Qt::AlignLeft;
    double lineHeight = 0; // twips between text lines
    double lineWidth = 15; // twips
    ReportControl::Shape shape = ReportControl::Shape::Rectangle;
    QColor fill;

    QString text() const { return lines.join(QLatin1Char(' ')); }

    // A page holds thousands of items; moving them must not fall back to copying.
    PageItem() = default;
    PageItem(const PageItem &) = default;
    PageItem(PageItem &&) noexcept = default;
    PageItem &operator=(const PageItem &) = default;
    PageItem &operator=(PageItem &&) noexcept = default;
};

// One page of a laid-out report, as the printer gets it and as tests read it.
class ReportPage
{
  public:
    int number = 0; // from 1
    QSizeF size;    // the paper, twips
    std::vector<PageItem> items;

    // The page's text in reading order: items whose tops lie within a short distance form one line,
    // read left to right and joined by a blank; lines are joined by "\n".
    QString text() const;
    // Every item of that name, in any letter case, top to bottom.
    std::vector<const PageItem *> find(const QString &name) const;
    // The first such item; nullptr when none.
    const PageItem *item(const QString &name) const;
};
