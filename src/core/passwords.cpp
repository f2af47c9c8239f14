#include "passwords.h"
#include "apperror.h"

#include <sodium.h>

namespace Passwords {
namespace {
void init()
{
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw AppError(7, QStringLiteral("The password library could not start."));
}
} // namespace

QString hash(const QString &plain)
{
    init();
    const QByteArray p = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, p.constData(), quint64(p.size()), OpsLimit, MemLimit) != 0)
        throw AppError(7, QStringLiteral("Out of memory while protecting the password."));
    return QString::fromLatin1(out);
}

bool isHash(const QString &stored) { return stored.startsWith(QLatin1String("$argon2")); }

bool needsRehash(const QString &stored)
{
    if (!isHash(stored)) return false;
    init();
    const QByteArray s = stored.toLatin1();
    return crypto_pwhash_str_needs_rehash(s.constData(), OpsLimit, MemLimit) != 0;
}

bool verify(const QString &stored, const QString &plain)
{
    if (!isHash(stored)) return false;
    init();
    const QByteArray s = stored.toLatin1();
    const QByteArray p = plain.toUtf8();
    return crypto_pwhash_str_verify(s.constData(), p.constData(), quint64(p.size())) == 0;
}

} // namespace Passwords
