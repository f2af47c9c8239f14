#pragma once
#include "core/apperror.h"

#include <functional>

namespace Trap
{
// Runs the body; an error it throws goes to `report` (which may itself fail without effect).
// True when the body ran to its end. The named traps of errors.h are this with their own report.
bool run(const std::function<void()> &body, const std::function<void(const ErrorInfo &)> &report);
} // namespace Trap
