#pragma once
#include <QString>
#include <functional>

// How the cash book screens report a failed step: the error always goes into the error log, and the
// operator always sees a box, so a voucher or payment that was not written is never passed over.
namespace AccountsErrors
{
using Body = std::function<void()>;
// The detailed procedure box (procedure name, number, description); true when the body ran to its end.
bool procedure(const QString &caption, const QString &procedureName, const Body &body);
// The last-error box titled `title`.
bool lastError(const QString &caption, const QString &title, const Body &body);
// The error's description alone, titled `title` (empty: the program's name), with an OK button.
bool description(const QString &caption, const QString &title, const Body &body);
} // namespace AccountsErrors
