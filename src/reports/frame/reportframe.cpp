/*
 * Takes a report from its first check to the opened page or file, and holds the helpers for the
 * steps between. run drives the order: check, refill of the scratch tables, reading the rows, then
 * either openFile or the layout with its data source. The other functions supply the pieces, such
 * as date conditions with their matching binds and header captions. Exported figures and totals go
 * through the column's own format, so they follow what the page prints.
 */
#include "reportframe.h"
#include "busycursor.h"

#include "core/billorder.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/exporttoexcel.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "platform/report/report.h"
#include "platform/report/reportformat.h"
#include "platform/ui/msgbox.h"

#include <cmath>

namespace ReportFrame
{

QString total(const QVariant &value)
{
    // Null and text that is no number both come out as a formatted zero.
    const QVariant v = value.isNull() || !value.isValid() ? QVariant(0.0) : value;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ReportFormat::apply(ok ? QVariant(d) : QVariant(0.0), QStringLiteral(".00"));
}

double shownFigure(double figure, const QString &format)
{
    if (format.isEmpty()) return figure;
    if (const std::optional<double> shown = ReportFormat::shownNumber(figure, format)) return *shown;
    // Without a direct answer the figure is formatted and read back: 1234.567 printed as
    // "1,234.57" loses its comma and gives 1234.57. Text that still does not read as a number
    // leaves the figure unrounded.
    QString text = ReportFormat::apply(figure, format);
    text.remove(QLatin1Char(','));
    bool ok = false;
    const double shown = text.toDouble(&ok);
    return ok ? shown : figure;
}

PrintedColumns printedColumns(const Report &report)
{
    PrintedColumns columns;
    for (const ReportControl &c : report.layout().section(QStringLiteral("Section1")).controls)
        if (!c.dataField.isEmpty() && !c.format.isEmpty())
            columns.formatOf.insert(c.dataField.toLower(), c.format);
    return columns;
}

QString exportAsPrinted(QSqlQuery &rows, const Report &report)
{
    return exportAsPrinted(rows, printedColumns(report));
}

QString exportAsPrinted(QSqlQuery &rows, const PrintedColumns &columns)
{
    const auto asPrinted = [&formatOf = columns.formatOf](const QString &field, const QVariant &value) {
        const auto format = formatOf.constFind(field.toLower());
        if (format == formatOf.constEnd() || value.isNull()) return value;
        // Only figures: a text that happens to read as a number (a pack of "10") stays the text it is.
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return QVariant(Numbers::roundTo(shownFigure(value.toDouble(), *format), 9));
        default:
            return value;
        }
    };
    return ExportToExcel(rows, QString(), asPrinted);
}

QVariant shownTotal(Report &report, const QString &field)
{
    return shownTotals(report, {field}).first();
}

QList<QVariant> shownTotals(Report &report, const QStringList &fields)
{
    const ReportRows &rows = report.dataSource();
    struct Total {
        int column;
        QString format;
        double sum = 0;
        bool any = false;
    };
    std::vector<Total> totals;
    for (const QString &field : fields) {
        const ReportControl &c = report.control(QStringLiteral("Section1"), field);
        totals.push_back({rows.columnIndex(c.dataField), c.format});
    }
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantList &row = rows.row(r);
        for (Total &t : totals) {
            // A field the rows do not carry adds nothing, and its total stays null.
            if (t.column < 0 || t.column >= row.size()) continue;
            const QVariant &v = row.at(t.column);
            if (v.isNull() || !v.isValid()) continue;
            bool ok = false;
            const double figure = v.toDouble(&ok);
            if (!ok) continue;
            // Each figure is rounded before it is added, so the total agrees with the printed
            // lines: at two decimals, 1.004 twice gives 2.00, where the raw sum would print 2.01.
            t.sum += shownFigure(figure, t.format);
            t.any = true;
        }
    }
    // The sum of figures of a few decimals, without the binary dust of adding them up.
    QList<QVariant> out;
    // A column without a single figure gives null, which keeps it apart from one that adds up to
    // zero.
    for (const Total &t : totals)
        out << (t.any ? QVariant(Numbers::roundTo(t.sum, 9)) : QVariant());
    return out;
}

QVariant dayStart(const QDate &day)
{
    return Dates::bind(day);
}

QVariant dayAfter(const QDate &day)
{
    return Dates::bindDayAfter(day);
}

QString periodCondition(const QString &column)
{
    // The end is the day after the last one, exclusive, so times during the last day count: 1 to
    // 31 March runs to before 1 April. The placeholder names must match those in periodBinds.
    return QStringLiteral("(%1 >= :fromDt AND %1 < :toNext)").arg(column);
}

Sql::Binds periodBinds(const QDate &from, const QDate &to)
{
    return {{QStringLiteral(":fromDt"), dayStart(from)}, {QStringLiteral(":toNext"), dayAfter(to)}};
}

QString asOnCondition(const QString &column)
{
    return QStringLiteral("%1 < :asOnNext").arg(column);
}

Sql::Binds asOnBinds(const QDate &asOn)
{
    return {{QStringLiteral(":asOnNext"), dayAfter(asOn)}};
}

void showNoAnyRecords()
{
    Msg::show(NoAnyRecords, Msg::Buttons::Ok, Msg::Icon::None, LastErrorTitle);
}

void showNoRecordsFound(const QString &caption)
{
    Msg::info(NoRecordsFound, caption);
}

void refill(const QStringList &tables, const std::function<void()> &fill)
{
    // The deletes and the new rows are committed together; commit is reached only when fill
    // returns without throwing.
    Sql::Transaction tx;
    for (const QString &t : tables)
        Sql::exec(QStringLiteral("DELETE FROM %1").arg(t));
    fill();
    tx.commit();
}

QString indexedBy(const QString &index)
{
    // SQLite refuses a statement whose INDEXED BY names a missing index, so the index is looked up
    // first; the empty text leaves the choice to SQLite.
    const QVariant found =
        Sql::scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = :name"),
                    {{QStringLiteral(":name"), index}});
    return found.isValid() ? QStringLiteral("INDEXED BY ") + index : QString();
}

QString byBillNumber(const QString &column)
{
    return BillOrder::byNumber(column);
}

QString plainNumber(const QVariant &value)
{
    if (value.isNull() || !value.isValid()) return QString();
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok) return value.toString();
    // A whole number prints without decimals, 12.0 as "12"; the bound keeps the cast within
    // qint64.
    if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    // Fifteen significant digits hide the binary tail: 0.1 + 0.2 prints as 0.3.
    return QString::number(d, 'g', 15);
}

void fillStockHeader(Report &report, const QString &title, const QString &asOnText, bool withShopName)
{
    ReportSection &h = report.section(QStringLiteral("Section2"));
    // A blank is written rather than the step skipped, so a name set earlier on the same report
    // does not remain.
    h.control(QStringLiteral("LblCompName")).caption = withShopName ? MdlKorvane::ShopTitle : QString();
    h.control(QStringLiteral("Label4")).caption = title;
    report.setCaption(title.trimmed()); // the preview window carries the page's own title
    h.control(QStringLiteral("Label5")).caption = QStringLiteral("As on Date...");
    h.control(QStringLiteral("Label10")).caption = QStringLiteral(":");
    h.control(QStringLiteral("Label7")).caption = asOnText;
    h.control(QStringLiteral("Label6")).caption = QString();
    h.control(QStringLiteral("Label8")).caption = QString();
}

void run(const Run &r)
{
    // Runs before the waiting cursor is set, so any message from the check appears under the
    // normal one.
    if (r.check && !r.check()) return;
    BusyCursor busy;
    // The scratch tables are filled before r.rows runs, so its statement can read them.
    if (r.fill) refill(r.scratch, r.fill);
    ReportRows rows = r.rows ? r.rows() : ReportRows();
    // Without a noRows handler an empty list still goes on to open.
    if (r.rows && rows.isEmpty() && r.noRows) {
        r.noRows();
        return;
    }
    // The rows are not passed to openFile; on this path they serve only the test for emptiness
    // above.
    if (r.openFile) {
        r.openFile();
        return;
    }
    Report &report = Report::instance(r.layout);
    report.setDataSource(std::move(rows));
    r.open(report);
}

std::function<ReportRows()> rowsOf(const QString &statement, const Sql::Binds &binds)
{
    // Statement and binds are captured by copy, so the function can run after the caller's own are
    // gone.
    return [statement, binds] {
        // Read once, front to back: the driver keeps no copy of the rows beside the report's own.
        QSqlQuery q = Sql::execForward(statement, binds);
        return ReportRows::fromQuery(q);
    };
}

} // namespace ReportFrame
