#include "reportsection.h"
#include "reporterror.h"

#include <QStringList>

ReportControl *ReportSection::find(const QString &control)
{
    for (auto &c : controls)
        if (c.name.compare(control, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const ReportControl *ReportSection::find(const QString &control) const
{
    return const_cast<ReportSection *>(this)->find(control);
}

ReportControl &ReportSection::control(const QString &control)
{
    if (ReportControl *c = find(control)) return *c;
    throw ReportError(QStringLiteral("Control '%1' not found in %2").arg(control, name));
}

const QStringList &ReportSection::names()
{
    static const QStringList order{QStringLiteral("Section4"), QStringLiteral("Section2"),
                                   QStringLiteral("Section1"), QStringLiteral("Section3"),
                                   QStringLiteral("Section5")};
    return order;
}

ReportSection::Role ReportSection::roleOf(const QString &sectionName)
{
    static const Role roles[] = {Role::ReportHeader, Role::PageHeader, Role::Detail, Role::PageFooter,
                                 Role::ReportFooter};
    for (int i = 0; i < names().size(); ++i)
        if (names()[i].compare(sectionName, Qt::CaseInsensitive) == 0) return roles[i];
    throw ReportError(QStringLiteral("Section '%1' not found").arg(sectionName));
}
