#include "keptrule.h"

#include <QCryptographicHash>

#include "core/sql.h"
#include "core/sqlfunctions.h"

namespace KeptRule
{
namespace
{
// An ordinary table with a rowid, one row per kept table, which every reader of the file's tables reads.
const char *const TableStatement =
    "CREATE TABLE IF NOT EXISTS KeptRule (Kept TEXT PRIMARY KEY COLLATE NOCASE, Rule TEXT)";
} // namespace

QString markOf(const QString &rule)
{
    // The statement alone while every function it calls is at its first version: the marks of files made
    // before the versions were kept still hold.
    const QString called = SqlFunctions::versionsCalledBy(rule);
    const QString marked = called.isEmpty() ? rule : rule + QStringLiteral("\n-- functions: ") + called;
    return QString::fromLatin1(QCryptographicHash::hash(marked.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool holds(const QString &kept, const QString &rule)
{
    if (!Sql::tableExists(QStringLiteral("KeptRule"))) return false;
    return Sql::scalar(QStringLiteral("SELECT Rule FROM KeptRule WHERE Kept = :kept"),
                       {{QStringLiteral(":kept"), kept}})
               .toString() == markOf(rule);
}

void mark(const QString &kept, const QString &rule)
{
    Sql::exec(QString::fromLatin1(TableStatement));
    Sql::exec(QStringLiteral("INSERT OR REPLACE INTO KeptRule (Kept, Rule) VALUES (:kept, :rule)"),
              {{QStringLiteral(":kept"), kept}, {QStringLiteral(":rule"), markOf(rule)}});
}

QList<std::pair<QString, QString>> replaceGuards(const QString &kept, const QStringList &tables)
{
    // The kept table's name is the program's own (never typed): a trigger's body holds no bound values.
    const QString forget = QStringLiteral("DELETE FROM KeptRule WHERE Kept = '%1';").arg(kept);
    QList<std::pair<QString, QString>> out;
    for (const QString &table : tables) {
        const QString name = QStringLiteral("tr_%1_%2_").arg(table.toLower(), kept.toLower());
        const QString replaced =
            QStringLiteral("EXISTS (SELECT 1 FROM %1 r WHERE r.AutoNo = new.AutoNo)").arg(table);
        out.append({name + QStringLiteral("replace"),
                    QStringLiteral("CREATE TRIGGER %1replace BEFORE INSERT ON %2 WHEN %3 BEGIN %4 END")
                        .arg(name, table, replaced, forget)});
        out.append(
            {name + QStringLiteral("renumber"),
             QStringLiteral("CREATE TRIGGER %1renumber BEFORE UPDATE OF AutoNo ON %2 WHEN new.AutoNo IS "
                            "NOT old.AutoNo AND %3 BEGIN %4 END")
                 .arg(name, table, replaced, forget)});
    }
    return out;
}

} // namespace KeptRule
