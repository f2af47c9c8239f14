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
// Writes one ErrorDesc row; every failure inside it is ignored. When the row cannot be written (no open
// database, a database that refuses writes) the error goes into the log file instead.
void LogError(const QString &caption, const QString &description, const QString &number, const QString &date,
              const QString &time);
// The log file in the data folder, korvane-errors.log. It takes what cannot wait for the database: why the
// database could not be opened or was refused, what the upgrade could not do, what happened to the safety
// copy, and any error that could not be written into the database's own log.
QString ErrorLogFile();
// Appends one dated entry (where: what) to the log file; false when the file cannot be written.
bool LogToFile(const QString &where, const QString &text);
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
