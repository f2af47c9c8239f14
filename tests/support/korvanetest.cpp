#include "korvanetest.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/report/report.h"
#include "platform/ui/formbase.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QXmlStreamReader>

void KorvaneTest::SetUp()
{
    dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid());
    qputenv("KORVANE_HOME", dir->path().toUtf8());
    qunsetenv("KORVANE_BACKUP");
    MdlKorvane::ResetSharedValues();
    msg = std::make_unique<MsgRecorder>();
    reports = std::make_unique<ReportRecorder>();
    MdlKorvane::OpenConnection();
}

void KorvaneTest::TearDown()
{
    FormBase::unloadAll();
    Report::unloadAll();
    reports.reset();
    msg.reset();
    MdlKorvane::CloseConnection();
    dir.reset();
}

void activate(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    (void)QTest::qWaitForWindowActive(w, 1000);
}

namespace {
QSqlQuery run(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(MdlKorvane::DbConnection());
    if (!q.prepare(sql)) ADD_FAILURE() << "prepare: " << sql.toStdString() << " " << q.lastError().text().toStdString();
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
    if (!q.exec()) ADD_FAILURE() << "exec: " << sql.toStdString() << " " << q.lastError().text().toStdString();
    return q;
}
} // namespace

void KorvaneTest::exec(const QString &sql, const QVariantList &values) { run(sql, values); }

QVariant KorvaneTest::scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = run(sql, values);
    return q.next() ? q.value(0) : QVariant();
}

int KorvaneTest::count(const QString &table, const QString &where, const QVariantList &values)
{
    return scalar("SELECT count(*) FROM " + table + (where.isEmpty() ? QString() : " WHERE " + where), values).toInt();
}

std::map<QString, QString> readXlsxCells(const QString &path, int sheet)
{
    auto unzip = [&](const QString &member) {
        QProcess p;
        p.start("unzip", {"-p", path, member});
        p.waitForFinished(30000);
        return p.readAllStandardOutput();
    };
    QStringList shared;
    {
        QXmlStreamReader x(unzip("xl/sharedStrings.xml"));
        QString cur;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si") {
                inSi = true;
                cur.clear();
            } else if (x.isStartElement() && x.name() == u"t" && inSi) {
                cur += x.readElementText();
            } else if (x.isEndElement() && x.name() == u"si") {
                shared << cur;
                inSi = false;
            }
        }
    }
    std::map<QString, QString> cells;
    QXmlStreamReader x(unzip(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
    QString ref, type;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"c") {
            ref = x.attributes().value("r").toString();
            type = x.attributes().value("t").toString();
        } else if (x.isStartElement() && x.name() == u"v") {
            const QString v = x.readElementText();
            cells[ref] = type == "s" ? shared.value(v.toInt()) : v;
        }
    }
    return cells;
}
