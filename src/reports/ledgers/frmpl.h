#pragma once
#include "reports/frame/reportdialog.h"

class Report;

// "Profit and Loss": for a period, what the goods sold cost and the other expenses (debit) against the
// sales and the other income (credit), and whether the shop made a profit or a loss, to the paisa. The goods
// sold and their cost are the income statement's medicines added up (SoldGoods).
class FrmPL : public ReportDialog, public SingleInstance<FrmPL>
{
    Q_OBJECT
  public:
    explicit FrmPL(QWidget *parent = nullptr);
    void Command1_Click() override;

    // "Profit:" or "Loss:" and the difference of the totals to the paisa; equal totals give ".00".
    static QString result(double debit, double credit);

  private:
    void runReport();
    void fillRows();
    void openReport(Report &rep);
};
