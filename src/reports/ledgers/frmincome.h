#pragma once
#include "reports/frame/reportdialog.h"

class Report;

// "Income Statement": profit and loss per medicine. For each medicine sold in a period (at the counter,
// wholesale or in the oldest wholesale table), its sales less returns at their taxable value (its part of
// each of its bills' taxable values as the registers show them), the cost of its loose units that left (sold
// or given free, less returned) at the purchase rate per loose unit, and the difference; its totals are
// profit and loss's cost of goods and sales (SoldGoods).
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
