#include "reportengine.h"
#include "reporterror.h"
#include "reportformat.h"
#include "reporttwips.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace ReportEngine {

namespace {

// Measures text in twips: a device of 1440 dots per inch makes one dot one twip.
const QFontMetricsF &metrics(const QFont &font)
{
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(ReportTwips::PerInch / 0.0254);
        img.setDotsPerMeterX(dotsPerMeter);
        img.setDotsPerMeterY(dotsPerMeter);
        return img;
    }();
    static std::unordered_map<QString, QFontMetricsF> cache;
    const QString key = font.key();
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, QFontMetricsF(font, &device)).first;
    return it->second;
}

// Breaks text into the lines it prints as within `width`: at blanks where it can, inside a word
// only when the word alone is wider than the box.
// The parts of a page item every kind of control fills the same way.
PageItem &startItem(PageItem &item, const ReportControl &c, const QString &section)
{
    item.name = c.name;
    item.section = section;
    item.lineWidth = c.lineWidth;
    item.shape = c.shape;
    item.fill = c.fill;
    return item;
}

QStringList wrap(const QString &text, const QFontMetricsF &fm, double width)
{
    QStringList lines;
    if (text.isEmpty()) return lines;
    const double room = width + 1;
    // Most texts of a bill are short: when even the widest letters would fit, nothing is measured.
    static std::unordered_map<const QFontMetricsF *, double> widest;
    auto w = widest.find(&fm);
    if (w == widest.end()) w = widest.emplace(&fm, fm.maxWidth()).first;
    if (text.size() * w->second <= room && !text.contains(QLatin1Char('\n'))) return QStringList{text};
    QString plain = text;
    plain.remove(QLatin1Char('\r'));
    for (const QString &para : plain.split(QLatin1Char('\n'))) {
        if (fm.horizontalAdvance(para) <= room) {
            lines << para;
            continue;
        }
        QString line;
        for (const QString &word : para.split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fm.horizontalAdvance(candidate) <= room) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) lines << line;
            line = word;
            while (line.size() > 1 && fm.horizontalAdvance(line) > room) {
                int fit = 1;
                while (fit < line.size() && fm.horizontalAdvance(line.left(fit + 1)) <= room)
                    ++fit;
                lines << line.left(fit);
                line = line.mid(fit);
            }
        }
        lines << line;
    }
    return lines;
}

// Lays a report out in two passes. The first breaks the rows into pages, measuring only the
// controls that grow (every other band has a fixed height), so the number of pages is known at once;
// the second builds the items of one page when that page is asked for.
class Layouter
{
  public:
    Layouter(ReportLayout layoutCopy, ReportRows rowsCopy, QHash<QString, QString> formulasCopy,
             const QDateTime &printedAt)
        : layout(std::move(layoutCopy)), rows(std::move(rowsCopy)), formulas(std::move(formulasCopy)),
          at(printedAt.isValid() ? printedAt : QDateTime::currentDateTime())
    {
        for (const auto &s : layout.sections) {
            for (const auto &c : s.controls) {
                if (c.kind != ReportControl::Kind::Field || !c.formula.isEmpty() || c.dataField.isEmpty())
                    continue;
                const int index = rows.columnIndex(c.dataField);
                if (index < 0)
                    throw ReportError(QStringLiteral("Data field '%1' of %2 not found in the report's data")
                                          .arg(c.dataField, c.name));
                columns[&c] = index;
            }
            for (const auto &c : s.controls)
                if (c.isText()) fonts[&c] = &metrics(c.font);
            // A band without growing text is as tall as its section, or as its lowest control.
            bool grows = false;
            double height = s.height;
            for (const auto &c : s.controls) {
                grows = grows || (c.isText() && c.canGrow);
                height = std::max(height, double(c.bottom()));
            }
            if (!grows) fixedHeights[&s] = height;
        }
        paper = layout.paperTwips();
        bodyBottom =
            paper.height() - layout.margins.bottom() - layout.section(ReportSection::Role::PageFooter).height;
        breakIntoPages();
    }

    int pageCount() const { return int(plans.size()); }

    ReportPage page(int index) const
    {
        const PagePlan &plan = plans[size_t(index)];
        ReportPage page;
        page.number = index + 1;
        page.size = paper;
        page.items.reserve(size_t(plan.items));
        double y = layout.margins.top();
        if (index == 0)
            place(page, build(section(ReportSection::Role::ReportHeader), plan.headerRow, page.number), y);
        place(page, build(section(ReportSection::Role::PageHeader), plan.headerRow, page.number), y);
        const ReportSection &detail = section(ReportSection::Role::Detail);
        for (int row = plan.firstRow; row < plan.endRow; ++row)
            place(page, build(detail, row, page.number), y);
        if (plan.reportFooter)
            place(page, build(section(ReportSection::Role::ReportFooter), rows.size() - 1, page.number), y);
        Band footer = build(section(ReportSection::Role::PageFooter), plan.footerRow, page.number);
        y = paper.height() - layout.margins.bottom() - footer.height;
        place(page, std::move(footer), y);
        return page;
    }

  private:
    struct Band {
        std::vector<PageItem> items;
        double height = 0;
    };
    struct Grower {
        double top;
        double bottom;
        double delta;
        double shiftTop = 0;
    };
    // What one page holds: the row its headers show, its detail rows [firstRow, endRow), whether the
    // report footer closes it, the row its page footer shows and how many items it will have.
    struct PagePlan {
        int headerRow = 0;
        int firstRow = 0;
        int endRow = 0;
        bool reportFooter = false;
        int footerRow = 0;
        int items = 0;
    };

    const ReportSection &section(ReportSection::Role role) const { return layout.section(role); }

    static QStringList fitLines(QStringList lines, double height, double lineHeight)
    {
        const int room = std::max(1, int(std::floor((height + 1) / lineHeight)));
        if (lines.size() > room) lines = lines.mid(0, room);
        return lines;
    }

    QString textOf(const ReportControl &c, int row, int pageNumber) const
    {
        if (!c.formula.isEmpty()) return formulas.value(c.formula.toLower());
        if (c.kind == ReportControl::Kind::Label) {
            QString t = c.caption;
            if (t.contains(QLatin1Char('%'))) {
                t.replace(QStringLiteral("%p"), QString::number(pageNumber));
                t.replace(QStringLiteral("%d"), at.toString(QStringLiteral("dd/MM/yyyy")));
                t.replace(QStringLiteral("%T"), at.toString(QStringLiteral("HH:mm:ss")));
            }
            return t;
        }
        const auto it = columns.find(&c);
        if (it == columns.end()) return QString();
        return ReportFormat::apply(rows.value(row, it->second), c.format);
    }

    // The band of a section for a row. With `withItems` false only its height is worked out, which
    // needs the text of the growing controls alone.
    Band build(const ReportSection &s, int row, int pageNumber, bool withItems = true) const
    {
        Band band;
        if (!withItems) {
            const auto fixed = fixedHeights.find(&s);
            if (fixed != fixedHeights.end()) {
                band.height = fixed->second;
                return band;
            }
        }
        std::vector<Grower> growers;
        std::vector<double> heights(s.controls.size());
        std::vector<bool> waitsForCount(s.controls.size(), false);
        if (withItems) band.items.resize(s.controls.size());
        for (size_t i = 0; i < s.controls.size(); ++i) {
            const ReportControl &c = s.controls[i];
            heights[i] = c.height;
            if (!c.isText() || (!withItems && !c.canGrow)) {
                if (withItems) {
                    PageItem &item = startItem(band.items[i], c, s.name);
                    item.kind =
                        c.kind == ReportControl::Kind::Box ? PageItem::Kind::Box : PageItem::Kind::Line;
                }
                continue;
            }
            const QFontMetricsF &fm = *fonts.at(&c);
            const double lineHeight = fm.lineSpacing();
            const QString text = textOf(c, row, pageNumber);
            QStringList lines = wrap(text, fm, c.width);
            if (c.canGrow) {
                const double needed = lines.size() * lineHeight;
                if (needed > c.height) {
                    heights[i] = needed;
                    growers.push_back({double(c.top), double(c.bottom()), needed - c.height});
                }
            } else {
                lines = fitLines(lines, c.height, lineHeight);
            }
            if (!withItems) continue;
            PageItem &item = startItem(band.items[i], c, s.name);
            item.kind = PageItem::Kind::Text;
            item.font = c.font;
            item.align = c.align;
            item.lineHeight = lineHeight;
            item.lines = std::move(lines);
            waitsForCount[i] = c.kind == ReportControl::Kind::Label && text.contains(QStringLiteral("%P"));
        }

        // What a growing control pushes: everything whose top lies at or below its designed bottom,
        // by as much as it grew plus what pushed it.
        std::sort(growers.begin(), growers.end(),
                  [](const Grower &a, const Grower &b) { return a.top < b.top; });
        auto shiftAt = [&](double y, size_t upTo) {
            double shift = 0;
            for (size_t g = 0; g < upTo; ++g)
                if (growers[g].bottom <= y) shift = std::max(shift, growers[g].shiftTop + growers[g].delta);
            return shift;
        };
        for (size_t g = 0; g < growers.size(); ++g)
            growers[g].shiftTop = shiftAt(growers[g].top, g);

        band.height = s.height + shiftAt(s.height, growers.size());
        for (size_t i = 0; i < s.controls.size(); ++i) {
            const ReportControl &c = s.controls[i];
            const double top = c.top + shiftAt(c.top, growers.size());
            const double bottom =
                c.isText() ? top + heights[i] : c.bottom() + shiftAt(c.bottom(), growers.size());
            if (withItems) band.items[i].rect = QRectF(c.left, top, c.width, bottom - top);
            band.height = std::max(band.height, bottom);
        }

        // "%P" is measured as written (so a page's breaks do not hang on the count) and shown as the
        // number of pages, fitted into the box the control was given.
        if (withItems)
            for (size_t i = 0; i < s.controls.size(); ++i) {
                if (!waitsForCount[i]) continue;
                PageItem &item = band.items[i];
                QString text = textOf(s.controls[i], row, pageNumber);
                text.replace(QStringLiteral("%P"), QString::number(pageCount()));
                item.lines = fitLines(wrap(text, *fonts.at(&s.controls[i]), item.rect.width()),
                                      item.rect.height(), item.lineHeight);
            }
        return band;
    }

    void place(ReportPage &page, Band band, double &y) const
    {
        const double x = layout.margins.left();
        for (PageItem &item : band.items) {
            item.rect.translate(x, y);
            page.items.push_back(std::move(item));
        }
        y += band.height;
    }

    // The first pass: the same breaks a page-by-page layout makes (a band that does not fit starts a
    // new page, unless the page holds nothing below its headers yet), without building any item.
    void breakIntoPages()
    {
        const int last = rows.size() - 1;
        const ReportSection &detail = section(ReportSection::Role::Detail);
        const int detailItems = int(detail.controls.size());
        double y = 0;
        double bodyTop = 0;
        auto startPage = [&](int row, bool first) {
            PagePlan plan;
            plan.headerRow = row;
            plan.firstRow = plan.endRow = row;
            plans.push_back(plan);
            const int number = pageCount();
            y = layout.margins.top();
            for (ReportSection::Role role :
                 {ReportSection::Role::ReportHeader, ReportSection::Role::PageHeader}) {
                if (role == ReportSection::Role::ReportHeader && !first) continue;
                y += build(section(role), row, number, false).height;
                plans.back().items += int(section(role).controls.size());
            }
            bodyTop = y;
        };
        auto finishPage = [&](int row) {
            plans.back().footerRow = row;
            plans.back().items += int(section(ReportSection::Role::PageFooter).controls.size());
        };

        startPage(0, true);
        for (int row = 0; row < rows.size(); ++row) {
            const double height = build(detail, row, pageCount(), false).height;
            if (y + height > bodyBottom && y > bodyTop) {
                finishPage(row - 1);
                startPage(row, false);
            }
            plans.back().endRow = row + 1;
            plans.back().items += detailItems;
            y += height;
        }
        const ReportSection &footer = section(ReportSection::Role::ReportFooter);
        const double height = build(footer, last, pageCount(), false).height;
        if (y + height > bodyBottom && y > bodyTop) {
            finishPage(last);
            startPage(last, false);
            plans.back().firstRow = plans.back().endRow = rows.size();
        }
        plans.back().reportFooter = true;
        plans.back().items += int(footer.controls.size());
        finishPage(last);
    }

    const ReportLayout layout;
    const ReportRows rows;
    const QHash<QString, QString> formulas;
    const QDateTime at;
    std::unordered_map<const ReportControl *, int> columns;
    std::unordered_map<const ReportControl *, const QFontMetricsF *> fonts;
    std::unordered_map<const ReportSection *, double> fixedHeights;
    QSizeF paper;
    double bodyBottom = 0;
    std::vector<PagePlan> plans;
};

} // namespace

ReportDocument run(const ReportLayout &layout, const ReportRows &rows,
                   const QHash<QString, QString> &formulas, const QDateTime &printedAt)
{
    auto layouter = std::make_shared<const Layouter>(layout, rows, formulas, printedAt);
    ReportDocument doc(layouter->pageCount(), [layouter](int i) { return layouter->page(i); });
    doc.title = layout.caption;
    doc.pageSize = layout.pageSize;
    doc.orientation = layout.orientation;
    return doc;
}

} // namespace ReportEngine
