#include "namerenamer.h"
#include "core/sql.h"

void NameRenamer::rename(const QString &oldName, const QString &newName) const
{
    // Table, column and condition come from the program's own list, never from what the operator types.
    static const QString Update = QStringLiteral(R"(UPDATE %1 SET %2 = :newName WHERE %2 = :oldName)");
    Sql::Transaction t;
    for (const Place &p : places) {
        QString sql = Update.arg(p.table, p.column);
        if (!p.condition.isEmpty()) sql += QStringLiteral(" AND (%1)").arg(p.condition);
        Sql::exec(sql, {{":newName", newName}, {":oldName", oldName}});
    }
    t.commit();
}
