#pragma once
#include "reports/frame/reportdialog.h"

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
};
