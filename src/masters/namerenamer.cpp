#include "namerenamer.h"
#include "core/sql.h"

void NameRenamer::rename(const QString &oldName, const QString &newName) const
{
    // Table and column come from the program's own list, never from what the operator types.
    static const QString Update = QStringLiteral(R"(UPDATE %1 SET %2 = :newName WHERE %2 = :oldName)");
    Sql::Transaction t;
    for (const QString &table : tables)
        Sql::exec(Update.arg(table, column), {{":newName", newName}, {":oldName", oldName}});
    t.commit();
}
