#pragma once
#include "reports/frame/reportdialog.h"

class Report;

// "Income Statement": per medicine, what the counter's sales of a period brought in, what the goods
// cost at the purchase rate kept on each line, and the difference, net of the period's returns.
class FrmIncome : public ReportDialog, public SingleInstance<FrmIncome>
{
    Q_OBJECT
  public:
    explicit FrmIncome(QWidget *parent = nullptr);
    void Command1_Click() override;

  private:
    void runReport();
    void openReport(Report &rep);
};
