#include "accountcheck.h"
#include "core/passwords.h"
#include "core/sql.h"

#include <QSqlQuery>

namespace AccountCheck
{
namespace
{
const char *const readAccounts =
    R"(SELECT [user], [password], userrole, rowid FROM masspass WHERE [user] = :user ORDER BY rowid)";
// Only the hash that was checked is replaced: a password changed meanwhile elsewhere stays.
const char *const storeRehash =
    R"(UPDATE masspass SET [password] = :hash WHERE rowid = :id AND [password] = :checked)";
}

bool find(const QString &user, const QString &password, QString *storedUser, QString *role)
{
    QSqlQuery q = Sql::exec(readAccounts, {{":user", user}});
    while (q.next()) {
        const QString stored = q.value(1).toString();
        if (!Passwords::verify(stored, password)) continue;
        if (storedUser) *storedUser = q.value(0).toString();
        if (role) *role = q.value(2).toString();
        const qint64 id = q.value(3).toLongLong();
        q.finish();
        // A hash of older, heavier costs is made again at today's while the password is at hand, so the
        // next sign-in checks the lighter one. Never in the way of the sign-in: a file that refuses the
        // write keeps the older hash, which still signs in.
        if (Passwords::needsRehash(stored))
            Sql::tryExec(storeRehash, {{":hash", Passwords::hash(password)}, {":id", id}, {":checked", stored}});
        return true;
    }
    return false;
}

} // namespace AccountCheck
