#include "statementlog.h"

#include "core/sql.h"

#include <sqlite3.h>

namespace
{
sqlite3 *handle()
{
    return Sql::handleOf();
}

int onStatement(unsigned, void *context, void *statement, void *)
{
    const char *text = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
    // The schema check before a kept statement is run reads no data; it is not one of the program's reads.
    if (text && qstrcmp(text, "PRAGMA schema_version") == 0) return 0;
    static_cast<StatementLog *>(context)->texts << QString::fromUtf8(text ? text : "");
    return 0;
}
} // namespace

StatementLog::StatementLog()
{
    if (sqlite3 *db = handle()) sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, this);
}

StatementLog::~StatementLog()
{
    if (sqlite3 *db = handle()) sqlite3_trace_v2(db, 0, nullptr, nullptr);
}

int StatementLog::count(const QString &containing) const
{
    int n = 0;
    for (const QString &t : texts)
        if (t.contains(containing)) ++n;
    return n;
}
