#pragma once
#include <QString>

// The one check of a typed user name and password that every sign-in screen makes.
namespace AccountCheck
{

// The name compares without regard to case (the column is NOCASE), the password exactly, against its
// hash; of several accounts of that name the first whose password matches signs in. False when none does.
bool find(const QString &user, const QString &password, QString *storedUser, QString *role);

} // namespace AccountCheck
