#pragma once
#include "apperror.h"
#include "platform/ui/msgbox.h"

#include <QString>
#include <exception>
#include <functional>

// How a handler reports an error it trapped: the detailed procedure box, the last-error box,
// the description alone, a row in the error log, or nothing. Each trap runs the handler's body and,
// when something is thrown, reports it its way and leaves the handler; nothing escapes to crash.

inline const QString LastErrorTitle = QStringLiteral("Quarn Korvane 1.1");
inline const QString EntryErrorTitle = QStringLiteral("Quarn Korvane"); // sale, purchase, wholesale screens

void ShowProcedureError(const QString &procedure, const ErrorInfo &error);
void ShowLastErrorText(const QString &title, const ErrorInfo &error);
// Writes one ErrorDesc row; every failure inside it is ignored.
void LogError(const QString &caption, const QString &description, const QString &number, const QString &date,
              const QString &time);
// The text ShowProcedureError shows.
QString ProcedureErrorText(const QString &procedure, const ErrorInfo &error);

namespace Trap {
using Body = std::function<void()>;
// Each returns true when the body ran to its end.
bool procedure(const QString &procedure, const Body &body);
bool lastError(const QString &title, const Body &body);
bool description(const QString &title, Msg::Icon icon, const Body &body);
bool log(const QString &caption, const Body &body);
bool silent(const Body &body);
// Installs the procedure box as the report for errors that escape a screen's handler.
void installUncaughtHandler();
} // namespace Trap
