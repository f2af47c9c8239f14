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

class Paginator
{
  public:
    Paginator(const ReportLayout &layout, const ReportRows &rows, const QHash<QString, QString> &formulas,
              const QDateTime &at)
        : layout(layout), rows(rows), formulas(formulas), at(at.isValid() ? at : QDateTime::currentDateTime())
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
        }
        paper = layout.paperTwips();
        bodyBottom =
            paper.height() - layout.margins.bottom() - layout.section(ReportSection::Role::PageFooter).height;
    }

    ReportDocument run()
    {
        ReportDocument doc;
        doc.title = layout.caption;
        doc.pageSize = layout.pageSize;
        doc.orientation = layout.orientation;
        document = &doc;

        const int last = rows.size() - 1;
        startPage(0, true);
        for (int row = 0; row < rows.size(); ++row) {
            Band band = build(layout.section(ReportSection::Role::Detail), row);
            if (y + band.height > bodyBottom && y > bodyTop) {
                finishPage(row - 1);
                startPage(row, false);
            }
            place(band);
        }
        Band footer = build(layout.section(ReportSection::Role::ReportFooter), last);
        if (y + footer.height > bodyBottom && y > bodyTop) {
            finishPage(last);
            startPage(last, false);
        }
        place(footer);
        finishPage(last);

        const QString count = QString::number(doc.pages.size());
        for (const Pending &p : pending) {
            PageItem &item = doc.pages[p.page].items[p.item];
            QString text = p.raw;
            text.replace(QStringLiteral("%P"), count);
            item.lines = fitLines(wrap(text, metrics(item.font), item.rect.width()), item.rect.height(),
                                  item.lineHeight);
        }
        return doc;
    }

  private:
    struct Band {
        std::vector<PageItem> items;
        std::vector<bool> waitsForCount; // the item's text holds %P
        std::vector<QString> raw;
        double height = 0;
    };
    struct Pending {
        size_t page;
        size_t item;
        QString raw;
    };
    struct Grower {
        double top;
        double bottom;
        double delta;
        double shiftTop = 0;
    };

    static QStringList fitLines(QStringList lines, double height, double lineHeight)
    {
        const int room = std::max(1, int(std::floor((height + 1) / lineHeight)));
        if (lines.size() > room) lines = lines.mid(0, room);
        return lines;
    }

    QString textOf(const ReportControl &c, int row) const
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

    Band build(const ReportSection &s, int row)
    {
        Band band;
        std::vector<Grower> growers;
        std::vector<double> heights(s.controls.size());
        band.items.resize(s.controls.size());
        band.waitsForCount.assign(s.controls.size(), false);
        band.raw.resize(s.controls.size());
        for (size_t i = 0; i < s.controls.size(); ++i) {
            const ReportControl &c = s.controls[i];
            PageItem &item = band.items[i];
            item.name = c.name;
            item.section = s.name;
            item.lineWidth = c.lineWidth;
            item.shape = c.shape;
            item.fill = c.fill;
            heights[i] = c.height;
            if (c.kind == ReportControl::Kind::Line) item.kind = PageItem::Kind::Line;
            if (c.kind == ReportControl::Kind::Box) item.kind = PageItem::Kind::Box;
            if (!c.isText()) continue;
            item.kind = PageItem::Kind::Text;
            item.font = c.font;
            item.align = c.align;
            const QFontMetricsF &fm = *fonts.at(&c);
            item.lineHeight = fm.lineSpacing();
            const QString text = textOf(c, row);
            if (c.kind == ReportControl::Kind::Label && text.contains(QStringLiteral("%P"))) {
                band.waitsForCount[i] = true;
                band.raw[i] = text;
            }
            QStringList lines = wrap(text, fm, c.width);
            if (c.canGrow) {
                const double needed = lines.size() * item.lineHeight;
                if (needed > c.height) {
                    heights[i] = needed;
                    growers.push_back({double(c.top), double(c.bottom()), needed - c.height});
                }
                item.lines = lines;
            } else {
                item.lines = fitLines(lines, c.height, item.lineHeight);
            }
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
            band.items[i].rect = QRectF(c.left, top, c.width, bottom - top);
            band.height = std::max(band.height, bottom);
        }
        return band;
    }

    void place(Band &band)
    {
        ReportPage &page = document->pages.back();
        const double x = layout.margins.left();
        for (size_t i = 0; i < band.items.size(); ++i) {
            PageItem &item = band.items[i];
            item.rect.translate(x, y);
            if (band.waitsForCount[i])
                pending.push_back({document->pages.size() - 1, page.items.size(), band.raw[i]});
            page.items.push_back(std::move(item));
        }
        y += band.height;
    }

    void startPage(int row, bool first)
    {
        ReportPage page;
        page.number = int(document->pages.size()) + 1;
        page.size = paper;
        // A page holds about as many items as the one before it; room for them up front spares
        // moving every item again each time the list grows.
        if (!document->pages.empty()) page.items.reserve(document->pages.back().items.size() + 16);
        document->pages.push_back(std::move(page));
        pageNumber = document->pages.back().number;
        y = layout.margins.top();
        if (first) {
            Band header = build(layout.section(ReportSection::Role::ReportHeader), row);
            place(header);
        }
        Band header = build(layout.section(ReportSection::Role::PageHeader), row);
        place(header);
        bodyTop = y;
    }

    void finishPage(int row)
    {
        Band footer = build(layout.section(ReportSection::Role::PageFooter), row);
        y = paper.height() - layout.margins.bottom() - footer.height;
        place(footer);
    }

    const ReportLayout &layout;
    const ReportRows &rows;
    const QHash<QString, QString> &formulas;
    const QDateTime at;
    std::unordered_map<const ReportControl *, int> columns;
    std::unordered_map<const ReportControl *, const QFontMetricsF *> fonts;
    QSizeF paper;
    double bodyBottom = 0;
    double bodyTop = 0;
    double y = 0;
    int pageNumber = 1;
    ReportDocument *document = nullptr;
    std::vector<Pending> pending;
};

} // namespace

ReportDocument run(const ReportLayout &layout, const ReportRows &rows,
                   const QHash<QString, QString> &formulas, const QDateTime &printedAt)
{
    return Paginator(layout, rows, formulas, printedAt).run();
}

} // namespace ReportEngine
