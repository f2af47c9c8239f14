#pragma once
#include <QString>

// Sign-in passwords are kept only as argon2id hashes.
namespace Passwords {
QString hash(const QString &plain);
bool verify(const QString &stored, const QString &plain); // false for anything that is not a hash
bool isHash(const QString &stored);
} // namespace Passwords
