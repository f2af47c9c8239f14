#include "accountcheck.h"
#include "core/passwords.h"
#include "core/sql.h"

#include <QSqlQuery>

namespace AccountCheck
{
namespace
{
const char *const readAccounts =
    R"(SELECT [user], [password], userrole FROM masspass WHERE [user] = :user ORDER BY rowid)";
}

bool find(const QString &user, const QString &password, QString *storedUser, QString *role)
{
    QSqlQuery q = Sql::exec(readAccounts, {{":user", user}});
    while (q.next()) {
        if (!Passwords::verify(q.value(1).toString(), password)) continue;
        if (storedUser) *storedUser = q.value(0).toString();
        if (role) *role = q.value(2).toString();
        return true;
    }
    return false;
}

} // namespace AccountCheck
