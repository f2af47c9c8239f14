/*
 * Turns typed text into a LIKE prefix pattern: 5%_a becomes 5\%\_a%.
 */
#include "namesearch.h"

namespace NameSearch
{

QString startsWith(const QString &typed)
{
    QString p;
    p.reserve(typed.size() + 1);
    for (QChar c : typed) {
        if (c == u'\\' || c == u'%' || c == u'_') p += u'\\';
        p += c;
    }
    return p + u'%';
}

} // namespace NameSearch
