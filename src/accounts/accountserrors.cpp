#include "accountserrors.h"
#include "core/errors.h"
#include "core/traprun.h"
#include "platform/ui/msgbox.h"

#include <QDate>
#include <QTime>

namespace AccountsErrors
{
namespace
{
void logIt(const QString &caption, const ErrorInfo &e)
{
    LogError(caption, e.description, QString::number(e.number), QDate::currentDate().toString("dd/MM/yyyy"),
             QTime::currentTime().toString("hh:mm:ss"));
}

} // namespace

bool procedure(const QString &caption, const QString &procedureName, const Body &body)
{
    return Trap::run(body, [&](const ErrorInfo &e) {
        logIt(caption, e);
        ShowProcedureError(procedureName, e);
    });
}

bool lastError(const QString &caption, const QString &title, const Body &body)
{
    return Trap::run(body, [&](const ErrorInfo &e) {
        logIt(caption, e);
        ShowLastErrorText(title, e);
    });
}

bool description(const QString &caption, const QString &title, const Body &body)
{
    return Trap::run(body, [&](const ErrorInfo &e) {
        logIt(caption, e);
        Msg::show(e.description, Msg::Buttons::Ok, Msg::Icon::None, title);
    });
}
} // namespace AccountsErrors
