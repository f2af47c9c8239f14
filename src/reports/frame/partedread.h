#pragma once
#include "core/sql.h"
#include "platform/report/reportrows.h"

#include <QList>
#include <optional>

// A long list read in parts at once, each part on a thread with a read-only connection of its own to the
// shop's file, so a list that one statement would read on one core is read on all of them. The parts
// are statements whose rows, part after part, are the list (a list ordered by medicine, cut into ranges
// of medicine names). Every connection reads the file as it stood when the read began: no commit falls
// between their first reads.
namespace PartedRead
{

struct Part {
    QString sql;
    Sql::Binds binds;
};

// The threads a list is read on: the machine's cores, at most 8. One: read on the shared connection.
int threads();

// The rows of every part, part after part, with the columns of the first. None when the parts cannot be
// read so (one core, a connection without a file, a part the file refuses): the caller then reads the
// list whole on the shared connection, which says what went wrong as any statement does.
std::optional<ReportRows> rows(const QList<Part> &parts);

} // namespace PartedRead
