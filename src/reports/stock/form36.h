#pragma once
#include "reports/frame/reportdialog.h"

class Report;

// "Item Master": the printed list of every medicine with its pack, opening stock, rates, minimum and
// re-order levels and the value of its opening stock, which it works out afresh before printing.
class Form36 : public ReportDialog, public SingleInstance<Form36>
{
    Q_OBJECT
  public:
    explicit Form36(QWidget *parent = nullptr);
    void Command1_Click() override;

  private:
    void runReport();
    void openReport(Report &rep);
};
