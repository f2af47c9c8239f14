#include "errors.h"
#include "core/traprun.h"
#include "mdlkorvane.h"
#include "sql.h"
#include "dates.h"
#include "platform/files/datafolder.h"
#include "platform/ui/formbase.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTextStream>

ErrorInfo ErrorInfo::from(std::exception_ptr e)
{
    ErrorInfo info;
    try {
        std::rethrow_exception(e);
    } catch (const AppError &ex) {
        info.number = ex.number;
        info.description = ex.description;
        info.source = ex.source;
    } catch (const std::exception &ex) {
        info.number = 5;
        info.description = QString::fromUtf8(ex.what());
        info.source = QStringLiteral("Korvane");
    } catch (...) {
        info.number = 5;
        info.description = QStringLiteral("Unknown error");
        info.source = QStringLiteral("Korvane");
    }
    return info;
}

QString ProcedureErrorText(const QString &procedure, const ErrorInfo &error)
{
    return QStringLiteral("An error has occured.\r\n\tProcedure: ") + procedure +
           QStringLiteral("\r\n\tError Number: ") + QString::number(error.number) +
           QStringLiteral("\r\n\tError Description: ") + error.description;
}

void ShowProcedureError(const QString &procedure, const ErrorInfo &error)
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    Msg::show(ProcedureErrorText(procedure, error), Msg::Buttons::Ok, Msg::Icon::Critical,
              MdlKorvane::ProgramName);
}

void ShowLastErrorText(const QString &title, const ErrorInfo &error)
{
    MdlKorvane::ErrorText = QStringLiteral("ERR.NUMBER") + QStringLiteral(" _  ") + error.description +
                            QStringLiteral(" _ ") + error.source;
    Msg::show(MdlKorvane::ErrorText, Msg::Buttons::Ok, Msg::Icon::Critical, title);
}

QString ErrorLogFile()
{
    return DataFolder::file(QStringLiteral("korvane-errors.log"));
}

bool LogToFile(const QString &where, const QString &text)
{
    QFile file(ErrorLogFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return false;
    QTextStream out(&file);
    out << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) << "  " << where
        << ": " << QString(text).replace(QLatin1Char('\n'), QStringLiteral("\n    ")) << '\n';
    out.flush();
    return file.error() == QFileDevice::NoError;
}

void LogError(const QString &caption, const QString &description, const QString &number, const QString &date,
              const QString &time)
{
    try {
        bool written = false;
        if (MdlKorvane::DbConnection().isOpen()) {
            QString desc = description;
            desc.remove('\'');
            written = Sql::tryExec(
                QStringLiteral(
                    "INSERT INTO ErrorDesc (FormName, ErrorDescription, ErrorNo, ErrorDate, ErrTime) "
                    "VALUES (:caption, :description, :number, :date, :time)"),
                {{":caption", caption.left(100)},
                 {":description", desc.left(250)},
                 {":number", number.left(100)},
                 {":date", Dates::isDate(date) ? Dates::toIso(Dates::parseTyped(date)) : date},
                 {":time", time}});
        }
        if (!written)
            LogToFile(caption, QStringLiteral("Error %1: %2 (%3 %4)").arg(number, description, date, time));
    } catch (...) {
    }
}

namespace Trap
{
bool run(const std::function<void()> &body, const std::function<void(const ErrorInfo &)> &report)
{
    try {
        body();
        return true;
    } catch (...) {
        const ErrorInfo info = ErrorInfo::from(std::current_exception());
        try {
            report(info);
        } catch (...) {
        }
        return false;
    }
}

bool procedure(const QString &name, const Body &body)
{
    return run(body, [&](const ErrorInfo &e) { ShowProcedureError(name, e); });
}

bool lastError(const QString &title, const Body &body)
{
    return run(body, [&](const ErrorInfo &e) { ShowLastErrorText(title, e); });
}

bool description(const QString &title, Msg::Icon icon, const Body &body)
{
    return run(body, [&](const ErrorInfo &e) { Msg::show(e.description, Msg::Buttons::Ok, icon, title); });
}

bool log(const QString &caption, const Body &body)
{
    return run(body, [&](const ErrorInfo &e) {
        LogError(caption, e.description, QString::number(e.number),
                 QDate::currentDate().toString("dd/MM/yyyy"), QTime::currentTime().toString("hh:mm:ss"));
    });
}

bool silent(const Body &body)
{
    return run(body, [](const ErrorInfo &) {});
}

void installUncaughtHandler()
{
    FormBase::setUncaughtHandler(
        [](const QString &where, std::exception_ptr e) { ShowProcedureError(where, ErrorInfo::from(e)); });
}

} // namespace Trap
