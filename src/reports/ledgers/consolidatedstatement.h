#pragma once
#include "core/sql.h"
#include "reports/frame/reportdialog.h"

class Report;

// The statement per medicine: for a period, one row per medicine with what was sold (or bought) and one
// with what came back, in the order of the names, with the totals and the amount net of returns.
class ConsolidatedStatement : public ReportDialog
{
    Q_OBJECT
  public:
    enum class Book { Sale, Purchase };
    ConsolidatedStatement(Book book, const QString &objectName, const QString &caption, QWidget *parent);

    void Command1_Click() override;

  private:
    void fill(const Sql::Binds &period);
    void runReport();
    void openReport(Report &rep);

    Book book;
};
