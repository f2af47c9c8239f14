#pragma once
#include "reports/frame/reportdialog.h"

class Report;

// "Item Stock Ledger (Shop)": what the shop holds as on a date: each medicine's stock (the shop's one
// figure, StockMovements, in loose units: the opening stock and what came in, less what went out), valued
// at the purchase rate per unit. An issue from the store to the counter moves goods within the shop and
// changes no stock.
class Form40 : public ReportDialog, public SingleInstance<Form40>
{
    Q_OBJECT
  public:
    explicit Form40(QWidget *parent = nullptr);
    void Command1_Click() override;

  private:
    void runReport();
    void openReport(Report &rep);
};
