#include "reportdocument.h"

#include <QStringList>

QString ReportDocument::text() const
{
    QStringList out;
    for (const auto &p : pages)
        out << p.text();
    return out.join(QLatin1Char('\f'));
}
