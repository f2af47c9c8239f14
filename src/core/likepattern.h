#pragma once
#include <QString>

// Patterns for searches by typed text. The typed text's own "%", "_" and "\" are escaped, so a
// per-cent sign or an underscore in a medicine's or a supplier's name is just a character and never
// lists every row. Use with "<column> LIKE :pattern ESCAPE '\'".
namespace LikePattern
{
QString escaped(const QString &typed);   // the text itself, escaped
QString startsWith(const QString &typed); // names beginning with the text
QString contains(const QString &typed);   // names holding the text anywhere
} // namespace LikePattern
