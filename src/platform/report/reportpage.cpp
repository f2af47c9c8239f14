#include "reportpage.h"

#include <algorithm>

namespace {
// Items whose tops differ by less than this read as one line of the page (a twelfth of an inch).
constexpr double SameLine = 120;
} // namespace

QString ReportPage::text() const
{
    std::vector<const PageItem *> texts;
    for (const auto &i : items)
        if (i.kind == PageItem::Kind::Text && !i.text().trimmed().isEmpty()) texts.push_back(&i);
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem *a, const PageItem *b) {
        return a->rect.top() < b->rect.top() ||
               (a->rect.top() == b->rect.top() && a->rect.left() < b->rect.left());
    });
    QStringList lines;
    for (size_t start = 0; start < texts.size();) {
        size_t end = start;
        while (end < texts.size() && texts[end]->rect.top() - texts[start]->rect.top() < SameLine)
            ++end;
        std::vector<const PageItem *> line(texts.begin() + start, texts.begin() + end);
        std::stable_sort(line.begin(), line.end(), [](const PageItem *a, const PageItem *b) {
            return a->rect.left() < b->rect.left();
        });
        QStringList words;
        for (const PageItem *i : line)
            words << i->text().trimmed();
        lines << words.join(QLatin1Char(' '));
        start = end;
    }
    return lines.join(QLatin1Char('\n'));
}

std::vector<const PageItem *> ReportPage::find(const QString &name) const
{
    std::vector<const PageItem *> out;
    for (const auto &i : items)
        if (!i.name.isEmpty() && i.name.compare(name, Qt::CaseInsensitive) == 0) out.push_back(&i);
    std::stable_sort(out.begin(), out.end(),
                     [](const PageItem *a, const PageItem *b) { return a->rect.top() < b->rect.top(); });
    return out;
}

const PageItem *ReportPage::item(const QString &name) const
{
    const auto all = find(name);
    return all.empty() ? nullptr : all.front();
}
