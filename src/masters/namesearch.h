#pragma once
#include <QString>

// Searches by the beginning of a name. The typed text is bound as a LIKE pattern whose own "%", "_"
// and "\" are escaped, so an apostrophe or a per-cent sign in a medicine's name is just a character.
// Use with "<column> LIKE :pattern ESCAPE '\'".
namespace NameSearch
{
QString startsWith(const QString &typed);
}
