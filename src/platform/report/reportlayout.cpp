#include "reportlayout.h"
#include "reporterror.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

ReportSection &ReportLayout::section(const QString &name)
{
    for (auto &s : sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return s;
    throw ReportError(QStringLiteral("Section '%1' not found in %2").arg(name, this->name));
}

const ReportSection &ReportLayout::section(const QString &name) const
{
    return const_cast<ReportLayout *>(this)->section(name);
}

const ReportSection &ReportLayout::section(ReportSection::Role role) const
{
    for (const auto &s : sections)
        if (s.role == role) return s;
    throw ReportError(QStringLiteral("Layout %1 lacks a section").arg(name));
}

ReportControl *ReportLayout::findControl(const QString &name)
{
    for (auto &s : sections)
        if (ReportControl *c = s.find(name)) return c;
    return nullptr;
}

QSizeF ReportLayout::paperTwips() const
{
    const QSizeF points = pageSize.size(QPageSize::Point);
    const QSizeF twips(points.width() * 20.0, points.height() * 20.0);
    return orientation == QPageLayout::Landscape ? twips.transposed() : twips;
}

namespace {

// Reads one JSON file strictly: an unknown key or a wrong type names the place of the mistake.
class Reader
{
  public:
    explicit Reader(QString origin) : origin(std::move(origin)) {}

    [[noreturn]] void fail(const QString &what) const
    {
        throw ReportError(QStringLiteral("Report layout %1: %2").arg(origin, what));
    }

    void onlyKeys(const QJsonObject &o, const QSet<QString> &allowed, const QString &where) const
    {
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!allowed.contains(it.key()))
                fail(QStringLiteral("unknown key \"%1\" in %2").arg(it.key(), where));
    }

    QString text(const QJsonObject &o, const QString &key, const QString &where,
                 const QString &dflt = {}) const
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined()) return dflt;
        if (!v.isString()) fail(QStringLiteral("\"%1\" of %2 must be text").arg(key, where));
        return v.toString();
    }

    double number(const QJsonObject &o, const QString &key, const QString &where, double dflt = 0) const
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined()) return dflt;
        if (!v.isDouble()) fail(QStringLiteral("\"%1\" of %2 must be a number").arg(key, where));
        return v.toDouble();
    }

    bool flag(const QJsonObject &o, const QString &key, const QString &where, bool dflt = false) const
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined()) return dflt;
        if (!v.isBool()) fail(QStringLiteral("\"%1\" of %2 must be true or false").arg(key, where));
        return v.toBool();
    }

    QList<int> numbers(const QJsonValue &v, int count, const QString &what) const
    {
        const QJsonArray a = v.toArray();
        if (!v.isArray() || (count >= 0 && a.size() != count))
            fail(QStringLiteral("%1 must be a list of %2 numbers")
                     .arg(what)
                     .arg(count < 0 ? QStringLiteral("some") : QString::number(count)));
        QList<int> out;
        for (const auto &n : a) {
            if (!n.isDouble()) fail(QStringLiteral("%1 must hold numbers only").arg(what));
            out << qRound(n.toDouble());
        }
        return out;
    }

    QFont font(const QJsonValue &v, QFont base, const QString &where) const
    {
        if (v.isUndefined()) return base;
        if (!v.isObject()) fail(QStringLiteral("the font of %1 must be an object").arg(where));
        const QJsonObject o = v.toObject();
        onlyKeys(o, {"family", "size", "bold", "italic", "underline"}, where + " font");
        if (o.contains("family")) base.setFamily(text(o, "family", where));
        if (o.contains("size")) base.setPointSizeF(number(o, "size", where));
        base.setBold(flag(o, "bold", where, base.bold()));
        base.setItalic(flag(o, "italic", where, base.italic()));
        base.setUnderline(flag(o, "underline", where, base.underline()));
        return base;
    }

    Qt::Alignment align(const QString &a, const QString &where) const
    {
        if (a.isEmpty() || a == "left") return Qt::AlignLeft;
        if (a == "right") return Qt::AlignRight;
        if (a == "center" || a == "centre") return Qt::AlignHCenter;
        fail(QStringLiteral("alignment \"%1\" of %2 is not left, right or center").arg(a, where));
    }

    ReportControl control(const QJsonObject &o, const QFont &reportFont, const QString &section) const
    {
        static const QStringList kinds{"label", "field", "line", "box"};
        ReportControl c;
        int found = 0;
        for (int i = 0; i < kinds.size(); ++i) {
            if (!o.contains(kinds[i])) continue;
            ++found;
            c.kind = static_cast<ReportControl::Kind>(i);
            c.name = text(o, kinds[i], section);
        }
        if (found != 1)
            fail(QStringLiteral("each control of %1 needs exactly one of label, field, line, box")
                     .arg(section));
        const QString where = section + "." + (c.name.isEmpty() ? QStringLiteral("(unnamed)") : c.name);
        onlyKeys(o,
                 {kinds[int(c.kind)], "at", "caption", "dataField", "formula", "format", "font", "align",
                  "grows", "lineWidth", "shape", "fill"},
                 where);
        const QList<int> at = numbers(o.value("at"), 4, "\"at\" (left, top, width, height) of " + where);
        c.left = at[0];
        c.top = at[1];
        c.width = at[2];
        c.height = at[3];
        c.caption = text(o, "caption", where);
        c.dataField = text(o, "dataField", where);
        c.formula = text(o, "formula", where);
        c.format = text(o, "format", where);
        c.font = font(o.value("font"), reportFont, where);
        c.align = align(text(o, "align", where), where);
        c.canGrow = flag(o, "grows", where);
        c.lineWidth = qRound(number(o, "lineWidth", where, 15));
        const QString shape = text(o, "shape", where, "rectangle");
        if (shape == "rectangle")
            c.shape = ReportControl::Shape::Rectangle;
        else if (shape == "rounded")
            c.shape = ReportControl::Shape::RoundedRectangle;
        else if (shape == "ellipse")
            c.shape = ReportControl::Shape::Ellipse;
        else
            fail(QStringLiteral("shape \"%1\" of %2 is not rectangle, rounded or ellipse").arg(shape, where));
        if (o.contains("fill")) {
            c.fill = QColor(text(o, "fill", where));
            if (!c.fill.isValid()) fail(QStringLiteral("fill of %1 is no colour").arg(where));
        }
        return c;
    }

    // A row of rules written once: {"vlines": [144, 765], "top": 0, "height": 285} or
    // {"hlines": [3168, 3767], "left": 144, "width": 10800}.
    void rules(const QJsonObject &o, const QString &section, std::vector<ReportControl> &out) const
    {
        const bool vertical = o.contains("vlines");
        const QString where = section + (vertical ? " vlines" : " hlines");
        onlyKeys(o,
                 {vertical ? "vlines" : "hlines", vertical ? "top" : "left", vertical ? "height" : "width",
                  "lineWidth"},
                 where);
        const int from = qRound(number(o, vertical ? "top" : "left", where));
        const int length = qRound(number(o, vertical ? "height" : "width", where));
        for (int at : numbers(o.value(vertical ? "vlines" : "hlines"), -1, where)) {
            ReportControl c;
            c.kind = ReportControl::Kind::Line;
            c.left = vertical ? at : from;
            c.top = vertical ? from : at;
            c.width = vertical ? 0 : length;
            c.height = vertical ? length : 0;
            c.lineWidth = qRound(number(o, "lineWidth", where, 15));
            out.push_back(c);
        }
    }

  private:
    QString origin;
};

QPageSize pageSizeFrom(const Reader &r, const QJsonValue &v)
{
    if (v.isUndefined()) return QPageSize(QPageSize::A4);
    if (v.isArray()) {
        const QList<int> wh = r.numbers(v, 2, "page size [width, height]");
        return QPageSize(QSizeF(wh[0] / 20.0, wh[1] / 20.0), QPageSize::Point, QString(),
                         QPageSize::ExactMatch);
    }
    static const QHash<QString, QPageSize::PageSizeId> named{{"A4", QPageSize::A4},
                                                             {"A5", QPageSize::A5},
                                                             {"Letter", QPageSize::Letter},
                                                             {"Legal", QPageSize::Legal}};
    const auto it = named.find(v.toString());
    if (it == named.end())
        r.fail(QStringLiteral("page size \"%1\" is not A4, A5, Letter, Legal or [w, h]").arg(v.toString()));
    return QPageSize(it.value());
}

} // namespace

ReportLayout ReportLayout::fromJson(const QByteArray &json, const QString &origin)
{
    Reader r(origin);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (doc.isNull()) r.fail(QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset));
    if (!doc.isObject()) r.fail(QStringLiteral("the file must hold one object"));
    const QJsonObject o = doc.object();
    r.onlyKeys(o, {"name", "caption", "width", "page", "font", "source", "orderBy", "sections"},
               "the layout");

    ReportLayout layout;
    layout.name = r.text(o, "name", "the layout");
    layout.caption = r.text(o, "caption", "the layout");
    layout.width = qRound(r.number(o, "width", "the layout"));
    layout.source = r.text(o, "source", "the layout");
    layout.orderBy = r.text(o, "orderBy", "the layout");

    const QJsonObject page = o.value("page").toObject();
    r.onlyKeys(page, {"size", "orientation", "margins"}, "page");
    layout.pageSize = pageSizeFrom(r, page.value("size"));
    const QString orientation = r.text(page, "orientation", "page", "portrait");
    if (orientation == "landscape")
        layout.orientation = QPageLayout::Landscape;
    else if (orientation != "portrait")
        r.fail("page orientation must be portrait or landscape");
    if (page.contains("margins")) {
        const QList<int> m = r.numbers(page.value("margins"), 4, "page margins [left, top, right, bottom]");
        layout.margins = QMarginsF(m[0], m[1], m[2], m[3]);
    }

    QFont base(QStringLiteral("Arial"));
    base.setPointSizeF(8.25);
    layout.font = r.font(o.value("font"), base, "the layout");

    for (const QString &name : ReportSection::names()) {
        ReportSection s;
        s.name = name;
        s.role = ReportSection::roleOf(name);
        layout.sections.push_back(s);
    }
    const QJsonValue sections = o.value("sections");
    if (!sections.isUndefined() && !sections.isArray()) r.fail("\"sections\" must be a list");
    QSet<QString> seen;
    for (const auto &sv : sections.toArray()) {
        const QJsonObject so = sv.toObject();
        r.onlyKeys(so, {"name", "height", "controls"}, "a section");
        const QString name = r.text(so, "name", "a section");
        ReportSection *s = nullptr;
        for (auto &candidate : layout.sections)
            if (candidate.name.compare(name, Qt::CaseInsensitive) == 0) s = &candidate;
        if (!s)
            r.fail(QStringLiteral("section \"%1\" is not one of %2")
                       .arg(name, ReportSection::names().join(", ")));
        if (seen.contains(s->name)) r.fail(QStringLiteral("section %1 is given twice").arg(s->name));
        seen.insert(s->name);
        s->height = qRound(r.number(so, "height", s->name));
        for (const auto &cv : so.value("controls").toArray()) {
            const QJsonObject co = cv.toObject();
            if (co.contains("vlines") || co.contains("hlines"))
                r.rules(co, s->name, s->controls);
            else
                s->controls.push_back(r.control(co, layout.font, s->name));
        }
        QSet<QString> names;
        for (const auto &c : s->controls) {
            if (c.name.isEmpty()) continue;
            if (names.contains(c.name.toLower()))
                r.fail(QStringLiteral("%1 holds two controls named %2").arg(s->name, c.name));
            names.insert(c.name.toLower());
        }
    }
    return layout;
}

ReportLayout ReportLayout::load(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Report layout %1 cannot be read").arg(path));
    return fromJson(f.readAll(), path);
}
