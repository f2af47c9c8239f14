#pragma once
#include "reportcontrol.h"

#include <QString>
#include <vector>

// A band of a printed form. Every layout has five, always in this order: the report header
// `Section4` (once, at the top of the first page), the page header `Section2` (top of every page),
// the detail `Section1` (once per row), the page footer `Section3` (foot of every page) and the report
// footer `Section5` (once, after the last row).
struct ReportSection {
    enum class Role { ReportHeader, PageHeader, Detail, PageFooter, ReportFooter };

    QString name;
    Role role = Role::Detail;
    int height = 0;
    std::vector<ReportControl> controls;

    // The control of that name, in any letter case; nullptr when there is none.
    ReportControl *find(const QString &control);
    const ReportControl *find(const QString &control) const;
    // As find(), but a name the section does not hold is an error.
    ReportControl &control(const QString &control);

    // The five sections' names in print order, and the role each name has.
    static const QStringList &names();
    static Role roleOf(const QString &sectionName);
};
