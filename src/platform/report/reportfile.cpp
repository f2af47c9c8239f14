#include "reportfile.h"
#include "reportengine.h"
#include "reporterror.h"
#include "reportregistry.h"
#include "reportsink.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

void ReportFile::setReportFileName(const QString &nameOrPath)
{
    QString n = nameOrPath.trimmed();
    n = n.mid(int(n.lastIndexOf(QRegularExpression(QStringLiteral("[\\\\/]")))) + 1);
    if (n.endsWith(QStringLiteral(".rpt"), Qt::CaseInsensitive)) n.chop(4);
    name = n;
}

void ReportFile::setSelection(const QString &where, const Binds &values)
{
    condition = where.trimmed();
    binds = values;
}

void ReportFile::setFormula(const QString &formula, const QString &value)
{
    formulas.insert(formula.trimmed().toLower(), value);
}

ReportDocument ReportFile::document() const
{
    if (name.isEmpty()) throw ReportError(QStringLiteral("No report file is chosen"));
    const ReportLayout layout = ReportRegistry::layout(name);
    if (layout.source.isEmpty())
        throw ReportError(QStringLiteral("Report %1 names no rows to read").arg(name));

    QSet<QString> known;
    for (const auto &s : layout.sections)
        for (const auto &c : s.controls)
            if (!c.formula.isEmpty()) known.insert(c.formula.toLower());
    for (auto it = formulas.begin(); it != formulas.end(); ++it)
        if (!known.contains(it.key()))
            throw ReportError(QStringLiteral("Formula '%1' not found in report %2").arg(it.key(), name));

    const QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (connection.isEmpty() || !db.isValid() || !db.isOpen())
        throw ReportError(QStringLiteral("Report %1 has no open connection").arg(name));
    QString sql = QStringLiteral("SELECT * FROM (%1) AS report_rows").arg(layout.source);
    if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
    if (!layout.orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + layout.orderBy;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw ReportError(QStringLiteral("Report %1: %2").arg(name, query.lastError().text()));
    for (const auto &[placeholder, value] : binds)
        query.bindValue(placeholder, value);
    if (!query.exec()) throw ReportError(QStringLiteral("Report %1: %2").arg(name, query.lastError().text()));
    ReportRows rows = ReportRows::fromQuery(query);
    if (rowsStep) rowsStep(rows);
    return ReportEngine::run(layout, rows, formulas, printedAt);
}

void ReportFile::preview()
{
    ReportJob job;
    job.kind = ReportJob::Kind::Preview;
    job.document = std::make_shared<ReportDocument>(document());
    job.title = job.document->title.isEmpty() ? name : job.document->title;
    job.maximised = true;
    ReportSink::submit(job);
}

void ReportFile::printOut(int copies)
{
    ReportJob job;
    job.kind = ReportJob::Kind::Print;
    job.document = std::make_shared<ReportDocument>(document());
    job.title = job.document->title.isEmpty() ? name : job.document->title;
    job.copies = std::max(1, copies);
    ReportSink::submit(job);
}

void ReportFile::exportPdf(const QString &path)
{
    ReportJob job;
    job.kind = ReportJob::Kind::Pdf;
    job.document = std::make_shared<ReportDocument>(document());
    job.title = job.document->title.isEmpty() ? name : job.document->title;
    job.path = path;
    ReportSink::submit(job);
}
