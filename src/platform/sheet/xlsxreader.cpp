/*
 * Reads an .xlsx package by walking its XML parts with a stream reader. open() and openData() both
 * reset the state, load the zip and go through readParts(), which collects sheet names and part
 * paths, shared texts and cell styles. readSheet() unpacks and parses a sheet's part at each call,
 * looking up texts in shared and passing figures to number(), which uses styles and date1904 to
 * decide between number, date and time. The workbook parts must therefore be loaded before a sheet
 * is read, and zip must keep its bytes for as long as sheets are wanted.
 */
#include "xlsxreader.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

namespace {
// The largest sheet the format allows, ending at cell XFD1048576. Cell references and row numbers
// beyond it are refused, since readSheet() pads its grid up to the position they name.
constexpr int maxRows = 1048576;
constexpr int maxColumns = 16384;

// The value of the attribute with this local name, whatever its namespace prefix.
QString attribute(const QXmlStreamReader &x, QStringView localName)
{
    for (const QXmlStreamAttribute &a : x.attributes())
        if (a.name() == localName) return a.value().toString();
    return {};
}

// "B12" -> row 11, column 1. False for anything else.
bool parseRef(const QString &ref, int &row, int &col)
{
    // Column letters count in base 26 with A as 1 and no zero: "AB12" gives 1 * 26 + 2 = 28, so
    // column 27 and row 11. Checking the limit inside the loop stops a long run of letters before
    // c can overflow. row and col are written on success alone.
    int i = 0;
    int c = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > maxColumns) return false;
        ++i;
    }
    if (i == 0 || i == ref.size()) return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (!ok || r < 1 || r > maxRows) return false;
    row = r - 1;
    col = c - 1;
    return true;
}

// A relationship target is relative to the folder of the part that names it, or absolute.
QString resolvePart(const QString &folder, const QString &target)
{
    // The result has no leading slash, to match the member names in the zip. With folder "xl",
    // both "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" give
    // "xl/worksheets/sheet1.xml"; a ".." at the top is ignored.
    QStringList parts = target.startsWith(u'/') ? QStringList() : folder.split(u'/', Qt::SkipEmptyParts);
    for (const QString &p : target.split(u'/', Qt::SkipEmptyParts)) {
        if (p == u"..") {
            if (!parts.isEmpty()) parts.removeLast();
        } else if (p != u".") {
            parts << p;
        }
    }
    return parts.join(u'/');
}

// Built-in number formats that show a date and/or a time.
bool builtInShown(int id, bool &date, bool &time)
{
    // Id 22 lies in both sets, so it shows a date with a time; 14 shows a date alone and 18 a time
    // alone.
    date = (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
    time = (id >= 18 && id <= 22) || (id >= 45 && id <= 47);
    return date || time;
}

// A custom format shows a date when it has day or year codes, a time when it has hour or second
// codes; quoted text, [colour]/[$currency] parts and escaped characters do not count.
void customShown(const QString &code, bool &date, bool &time)
{
    // The noise has to go first, or the letters in a literal would count as codes: 0.00" days"
    // would look like a date. The letter m is not tested, as it can mean month or minute;
    // "dd/mm/yyyy" is settled by d and y, "hh:mm" by h.
    static const QRegularExpression noise(QStringLiteral(R"("[^"]*"|\[[^\]]*\]|\\.|_.|\*.)"));
    const QString plain = QString(code).remove(noise).toLower();
    date = plain.contains(u'd') || plain.contains(u'y');
    time = plain.contains(u'h') || plain.contains(u's');
}
} // namespace

bool XlsxReader::fail(const QString &why)
{
    lastError = why;
    return false;
}

void XlsxReader::reset()
{
    names.clear();
    sheetParts.clear();
    shared.clear();
    styles.clear();
    date1904 = false;
    lastError.clear();
}

bool XlsxReader::open(const QString &path)
{
    reset();
    if (!zip.open(path)) return fail(zip.error());
    return readParts(path);
}

bool XlsxReader::openData(const QByteArray &bytes)
{
    reset();
    if (!zip.openData(bytes)) return fail(QStringLiteral("Could not read the workbook: %1").arg(zip.error()));
    return readParts(QStringLiteral("the workbook"));
}

bool XlsxReader::readParts(const QString &what)
{
    // The order stops at the first failure, whose reason is in lastError and gets wrapped with the
    // workbook's name. Dropping names and sheetParts makes later readSheet() calls fail on the
    // index check.
    const bool ok = readWorkbook() && readSharedStrings() && readStyles();
    if (!ok) {
        names.clear();
        sheetParts.clear();
        lastError = QStringLiteral("Could not read %1: %2").arg(what, lastError);
    }
    return ok;
}

bool XlsxReader::readWorkbook()
{
    QByteArray xml;
    if (!zip.read(QStringLiteral("xl/workbook.xml"), xml)) return fail(zip.error());
    QStringList ids;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        if (x.name() == u"sheet") {
            names << attribute(x, u"name");
            // Matching on the local name finds r:id, the relationship key, whatever prefix the
            // file uses; sheetId is a different attribute. ids and names grow together, so one
            // index serves both.
            ids << attribute(x, u"id");
        } else if (x.name() == u"workbookPr") {
            const QString v = attribute(x, u"date1904");
            date1904 = v == u"1" || v == u"true";
        }
    }
    if (x.hasError()) return fail(QStringLiteral("the workbook part is damaged (%1)").arg(x.errorString()));

    QHash<QString, QString> targets;
    QByteArray rels;
    // A missing relationships part is not an error: targets stays empty and the sheets fall back
    // to the usual sheet1.xml, sheet2.xml by position.
    if (zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"), rels)) {
        QXmlStreamReader r(rels);
        while (!r.atEnd()) {
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"Relationship")
                targets.insert(attribute(r, u"Id"),
                               resolvePart(QStringLiteral("xl"), attribute(r, u"Target")));
        }
    }
    for (int i = 0; i < names.size(); ++i)
        sheetParts << targets.value(ids[i], QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1));
    return true;
}

bool XlsxReader::readSharedStrings()
{
    QByteArray xml;
    const QString part = QStringLiteral("xl/sharedStrings.xml");
    if (!zip.contains(part)) return true; // a workbook of numbers only has none
    if (!zip.read(part, xml)) return fail(zip.error());
    // Cells refer to these texts by position, so each si element adds one entry even when it is
    // empty. A text with mixed formatting is split over several t elements, which are joined in
    // cur.
    QXmlStreamReader x(xml);
    QString cur;
    int phonetic = 0; // reading hints under a text are not part of it
    while (!x.atEnd()) {
        switch (x.readNext()) {
        case QXmlStreamReader::StartElement:
            if (x.name() == u"si")
                cur.clear();
            else if (x.name() == u"rPh")
                ++phonetic;
            else if (x.name() == u"t" && !phonetic)
                cur += x.readElementText();
            break;
        case QXmlStreamReader::EndElement:
            if (x.name() == u"si")
                shared << cur;
            else if (x.name() == u"rPh")
                --phonetic;
            break;
        default: break;
        }
    }
    if (x.hasError()) return fail(QStringLiteral("the shared texts are damaged (%1)").arg(x.errorString()));
    return true;
}

bool XlsxReader::readStyles()
{
    QByteArray xml;
    const QString part = QStringLiteral("xl/styles.xml");
    if (!zip.contains(part)) return true;
    if (!zip.read(part, xml)) return fail(zip.error());
    QHash<int, QString> custom;
    QXmlStreamReader x(xml);
    // xf elements also occur in cellStyleXfs, but a cell's style number counts those inside
    // cellXfs. Taking the others too would shift each index in styles.
    bool inCellXfs = false;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::EndElement && x.name() == u"cellXfs") inCellXfs = false;
        if (t != QXmlStreamReader::StartElement) continue;
        if (x.name() == u"numFmt") {
            custom.insert(attribute(x, u"numFmtId").toInt(), attribute(x, u"formatCode"));
        } else if (x.name() == u"cellXfs") {
            inCellXfs = true;
        } else if (x.name() == u"xf" && inCellXfs) {
            const int id = attribute(x, u"numFmtId").toInt();
            bool date = false, time = false;
            // The workbook's own definition of an id wins over the built-in meaning. The lookup
            // works in one pass because the format places numFmts ahead of cellXfs.
            if (custom.contains(id))
                customShown(custom.value(id), date, time);
            else
                builtInShown(id, date, time);
            styles << (date && time ? Shown::DateTime
                       : date       ? Shown::Date
                       : time       ? Shown::Time
                                    : Shown::Number);
        }
    }
    if (x.hasError()) return fail(QStringLiteral("the styles are damaged (%1)").arg(x.errorString()));
    return true;
}

// Text that does not parse as a number is handed back as text. A style of -1, or one outside
// styles, means a plain number.
QVariant XlsxReader::number(const QString &text, int style) const
{
    bool ok = false;
    double v = text.trimmed().toDouble(&ok);
    if (!ok) return text;
    const Shown shown = style >= 0 && style < styles.size() ? styles[style] : Shown::Number;
    if (shown == Shown::Number) return v;
    // Serial 0 of the 1904 calendar is serial 1462 of the 1900 one. The shift comes after the
    // return for plain numbers, which must stay as they are, and being whole days it leaves the
    // time of day alone.
    if (date1904) v += 1462;
    switch (shown) {
    case Shown::Date: {
        const QDate d = SheetTable::dateFromSerial(v);
        return d.isValid() ? QVariant(d) : QVariant(v);
    }
    case Shown::DateTime: {
        const QDateTime dt = SheetTable::dateTimeFromSerial(v);
        return dt.isValid() ? QVariant(dt) : QVariant(v);
    }
    default: {
        // Keeps the fraction of the day: 0.75 * 86400000 = 64800000 ms, which is 18:00. The
        // remainder turns a fraction that rounds up to a full day into 00:00.
        const qint64 ms = std::llround((v - std::floor(v)) * 86400000.0) % 86400000;
        return QTime(0, 0).addMSecs(int(ms));
    }
    }
}

bool XlsxReader::readSheet(const QString &name, SheetTable &out)
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) return readSheet(i, out);
    out = SheetTable();
    return fail(QStringLiteral("The workbook has no sheet %1.").arg(name));
}

bool XlsxReader::readSheet(int index, SheetTable &out)
{
    out = SheetTable();
    if (index < 0 || index >= names.size())
        return fail(QStringLiteral("The workbook has no sheet %1.").arg(index + 1));
    QByteArray xml;
    if (!zip.read(sheetParts[index], xml)) return fail(zip.error());

    QList<QVariantList> cells;
    QXmlStreamReader x(xml);
    int row = -1, col = -1;
    QString type;
    int style = -1;
    QVariant value;
    // out was emptied at the start and is filled at the very end, so leaving through here gives
    // the caller an empty table.
    const auto damaged = [&](const QString &why) {
        return fail(QStringLiteral("The sheet %1 is damaged (%2).").arg(names[index], why));
    };
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (x.name() == u"row") {
                const QString r = attribute(x, u"r");
                bool ok = false;
                const int n = r.toInt(&ok);
                if (!r.isEmpty() && (!ok || n < 1 || n > maxRows)) return damaged(QStringLiteral("row ") + r);
                // The r attribute is optional: a row without it follows the previous one. Setting
                // col to -1 makes the first cell without a reference land in column 0.
                row = r.isEmpty() ? row + 1 : n - 1;
                col = -1;
            } else if (x.name() == u"c") {
                const QString ref = attribute(x, u"r");
                if (ref.isEmpty()) {
                    ++col;
                    if (col >= maxColumns) return damaged(QStringLiteral("too many columns"));
                } else if (!parseRef(ref, row, col)) {
                    return damaged(QStringLiteral("cell ") + ref);
                }
                // A cell met before any row would otherwise index cells with -1.
                if (row < 0) row = 0;
                type = attribute(x, u"t");
                const QString s = attribute(x, u"s");
                style = s.isEmpty() ? -1 : s.toInt();
                // Cleared for each cell, so a cell without a value does not inherit the one before
                // it.
                value = QVariant();
            } else if (x.name() == u"v") {
                const QString v = x.readElementText();
                if (type == u"s") {
                    bool ok = false;
                    const int i = v.toInt(&ok);
                    // The index comes from the file and must be checked against shared before use.
                    if (!ok || i < 0 || i >= shared.size()) return damaged(QStringLiteral("text ") + v);
                    value = shared[i];
                } else if (type == u"b") {
                    value = v.trimmed() == u"1";
                } else if (type == u"str" || type == u"e" || type == u"inlineStr") {
                    // Formula results that are texts, and error values such as "#DIV/0!", are kept
                    // as text.
                    value = v;
                } else {
                    value = number(v, style);
                }
            } else if (x.name() == u"t" && type == u"inlineStr") {
                // Inline text may come in several runs, so each t is appended to what the cell
                // holds so far.
                value = value.toString() + x.readElementText();
            }
        } else if (t == QXmlStreamReader::EndElement && x.name() == u"c" && !value.isNull()) {
            while (cells.size() <= row) cells.append(QVariantList());
            // The grid grows as far as a filled cell needs: C3 alone makes three rows, the last
            // with two invalid values before it. Rows can differ in length. The reference is taken
            // after rows are appended, since appending may move them.
            QVariantList &line = cells[row];
            while (line.size() <= col) line.append(QVariant());
            line[col] = value;
        }
    }
    if (x.hasError()) return damaged(x.errorString());
    out = SheetTable(names[index], std::move(cells));
    return true;
}
