#pragma once
#include "reportdocument.h"
#include "reportrows.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>

// The report files kept beside the database (gstbill_P, gstbill_L, gstbill, wholesalebill,
// KorvaneSaleBill_4inch, RptGstLedger, RptPriceCompairision, itemmoving) as a screen drives them:
// choose the report by name, narrow its rows with a selection, give it named values, then preview
// or print. Each name is a layout held in the program whose "source" query gives the rows; the
// selection is SQL with named placeholders and bound values, never text joined from what was typed.
//
//     ReportFile rpt;
//     rpt.setConnection(MdlKorvane::DbConnection());
//     rpt.setReportFileName("gstbill_P");
//     rpt.setSelection("doc_no = :docNo AND dt = :dt", {{":docNo", no}, {":dt", Dates::bind(date)}});
//     rpt.setFormula("compname", MdlKorvane::ShopTitle);
//     rpt.preview();        // or rpt.printOut(copies)
class ReportFile
{
  public:
    using Binds = QList<std::pair<QString, QVariant>>;

    // The connection the report reads through; it is looked up by name when the report runs, so a
    // re-opened connection is used as it then stands.
    void setConnection(const QSqlDatabase &db) { connection = db.connectionName(); }
    // A name ("gstbill_P") or the old path ("c:\qv\gstbill_P.rpt"): the folder and ".rpt" are dropped.
    void setReportFileName(const QString &nameOrPath);
    QString reportFileName() const { return name; }

    // A condition on the rows of the report's source, as the WHERE of a query, with its values bound.
    void setSelection(const QString &condition, const Binds &binds = {});
    void clearSelection() { setSelection(QString()); }
    QString selection() const { return condition; }

    // A named value the report shows (its "formula" controls). A name the report lacks is an error
    // when it runs.
    void setFormula(const QString &formula, const QString &value);
    void clearFormulas() { formulas.clear(); }
    QString formula(const QString &formula) const { return formulas.value(formula.toLower()); }

    void setPrintedAt(const QDateTime &at) { printedAt = at; }

    // Columns the program works out for each row after the selection is read (a figure whose rule lives
    // in C++, such as a line's tax halves), added before the report is laid out.
    using RowsStep = std::function<void(ReportRows &)>;
    void setRowsStep(RowsStep step) { rowsStep = std::move(step); }

    // Runs the selection and lays the report out.
    ReportDocument document() const;
    // The preview window, maximised and modeless.
    void preview();
    void printOut(int copies = 1);
    void exportPdf(const QString &path);

  private:
    QString connection;
    QString name;
    QString condition;
    Binds binds;
    QHash<QString, QString> formulas;
    QDateTime printedAt;
    RowsStep rowsStep;
};
