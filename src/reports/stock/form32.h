#pragma once
#include "reports/frame/reportdialog.h"

class Report;

// "Item Min. Stock", the earlier minimum stock list: each medicine with lines that count up to a date
// whose stock (the shop's one figure, StockMovements, in loose units) stands at or below its minimum
// stock level, with that level and its re-order level.
class Form32 : public ReportDialog, public SingleInstance<Form32>
{
    Q_OBJECT
  public:
    explicit Form32(QWidget *parent = nullptr);
    void Command1_Click() override;

  private:
    void runReport();
    void openReport(Report &rep);
};
