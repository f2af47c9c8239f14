#pragma once
#include "reports/frame/reportdialog.h"

// "Item Stock Ledger (Shop)": what the shop counter holds as on a date: each medicine's opening stock
// plus what was issued to the counter, less what the counter sold (returns come back onto it), valued
// at the purchase rate per unit.
class Form40 : public ReportDialog, public SingleInstance<Form40>
{
    Q_OBJECT
  public:
    explicit Form40(QWidget *parent = nullptr);
    void Command1_Click() override;

  private:
    void runReport();
};
