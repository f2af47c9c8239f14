#include "likepattern.h"

namespace LikePattern
{

QString escaped(const QString &typed)
{
    QString p;
    p.reserve(typed.size() + 2);
    for (QChar c : typed) {
        if (c == u'\\' || c == u'%' || c == u'_') p += u'\\';
        p += c;
    }
    return p;
}

QString startsWith(const QString &typed)
{
    return escaped(typed) + u'%';
}

QString contains(const QString &typed)
{
    return u'%' + escaped(typed) + u'%';
}

} // namespace LikePattern
