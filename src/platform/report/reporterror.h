#pragma once
#include <QString>
#include <stdexcept>

// A report that cannot be made: a section or control name the layout does not have, a field the
// record set does not hold, a report file nobody registered, a printer that is not there. The
// screen's error trap shows it to the operator.
class ReportError : public std::runtime_error
{
  public:
    explicit ReportError(const QString &text) : std::runtime_error(text.toStdString()) {}
};
