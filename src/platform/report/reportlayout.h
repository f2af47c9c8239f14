#pragma once
#include "reportsection.h"

#include <QByteArray>
#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <vector>

// A printed form as data: the paper, the report font and the five sections with their labels,
// fields, lines and boxes. It is read from a small JSON file held in the program (see
// docs/platform-report.md for the format), so a bill's look is changed without touching code.
struct ReportLayout {
    QString name;
    QString caption; // titles the preview window
    QString tag;     // a text a screen may set; nothing reads it back
    int width = 0;   // the designed width of the form, in twips

    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{360, 360, 360, 360}; // twips

    QFont font; // the report font; controls start from it

    // For a report file: the rows it reads, before the screen's selection narrows them.
    QString source;
    QString orderBy;

    std::vector<ReportSection> sections; // the five, in print order

    // The section of that name in any letter case ("section2", "SECTION1"); an error when missing.
    ReportSection &section(const QString &name);
    const ReportSection &section(const QString &name) const;
    const ReportSection &section(ReportSection::Role role) const;
    // The control of that name in any section, first match in print order; nullptr when none.
    ReportControl *findControl(const QString &name);

    // The paper in twips, turned as the orientation says.
    QSizeF paperTwips() const;

    // Reads a layout; `origin` names it in error texts. A mistake in the file is an error.
    static ReportLayout fromJson(const QByteArray &json, const QString &origin = QString());
    // From a file or a resource (":/reports/REPbill_1.json").
    static ReportLayout load(const QString &path);
};
