#pragma once
#include "reportdocument.h"
#include "reportlayout.h"
#include "reportrows.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QString>

// A printed form held in the program (a bill, a ledger, a stock list) as the screens drive it:
// give it its rows, find a section and a control by name to set a label's caption or a field's
// column, then show the preview or print. Each registered layout has one instance, loaded on first
// use, so filling it again replaces what the previous print set.
//
//     Report &bill = Report::instance("REPbill_1");
//     bill.setDataSource(lines);
//     bill.section("Section2").control("Label14").caption = MdlKorvane::ShopTitle;
//     bill.section("Section1").control("Text4").dataField = "qty";
//     bill.show();          // or bill.printOut(copies)
class Report
{
  public:
    explicit Report(ReportLayout layout = ReportLayout());

    // The single instance of a registered layout (see ReportRegistry).
    static Report &instance(const QString &name);
    // Drops every instance, so the next use loads its layout afresh.
    static void unloadAll();

    ReportLayout &layout() { return form; }
    const ReportLayout &layout() const { return form; }
    // Sections and controls by name, in any letter case; a wrong name is an error.
    ReportSection &section(const QString &name) { return form.section(name); }
    ReportControl &control(const QString &section, const QString &control)
    {
        return form.section(section).control(control);
    }

    QString caption() const { return form.caption; }
    void setCaption(const QString &caption) { form.caption = caption; }
    QString tag() const { return form.tag; }
    void setTag(const QString &tag) { form.tag = tag; }

    // The rows of the detail section; a query is read at once, so it may be closed afterwards.
    void setDataSource(QSqlQuery &query) { rows = ReportRows::fromQuery(query); }
    void setDataSource(ReportRows data) { rows = std::move(data); }
    const ReportRows &dataSource() const { return rows; }
    // The moment "%d" and "%T" show; now when not set.
    void setPrintedAt(const QDateTime &at) { printedAt = at; }

    // Lays the report out as it stands now.
    ReportDocument document() const;
    // The preview window, modeless, titled with the caption.
    void show();
    // Every page to the default printer without a dialog, `copies` times.
    void printOut(int copies = 1);
    void exportPdf(const QString &path);

  private:
    ReportLayout form;
    ReportRows rows;
    QDateTime printedAt;
};
