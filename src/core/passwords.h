#pragma once
#include <QString>

// Sign-in passwords are kept only as argon2id hashes.
namespace Passwords {
// The cost of a new hash: argon2id with 19 MiB of memory, 2 passes and one lane (libsodium's argon2id
// always uses one), the minimum the common password-storage guidance sets for argon2id. Memory-hard
// enough that guessing on graphics cards stays slow, light enough that a sign-in does not wait on it.
constexpr unsigned long long OpsLimit = 2;
constexpr size_t MemLimit = 19u * 1024u * 1024u;

QString hash(const QString &plain);
bool verify(const QString &stored, const QString &plain); // false for anything that is not a hash
bool isHash(const QString &stored);
// True when a stored hash was made with other costs than a new one gets (an older, heavier setting):
// the sign-in that has just checked the password stores a new hash of it.
bool needsRehash(const QString &stored);
} // namespace Passwords
