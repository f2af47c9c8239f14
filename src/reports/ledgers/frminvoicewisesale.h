#pragma once
#include "core/sql.h"
#include "reports/frame/reportdialog.h"

class Report;

// "Invoice Sale": the bills of a period, one row each with its date, number, buyer and amount, returns
// as rows of their own that take away from the total, on paper and in a spreadsheet.
class frmInvoicewisesale : public ReportDialog, public SingleInstance<frmInvoicewisesale>
{
    Q_OBJECT
  public:
    explicit frmInvoicewisesale(QWidget *parent = nullptr);
    void Command1_Click() override;

  private:
    void runReport();
    void openReport(Report &rep, const QString &sql, const Sql::Binds &period);
};
