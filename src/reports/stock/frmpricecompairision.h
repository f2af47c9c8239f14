#pragma once
#include "platform/report/reportfile.h"
#include "reports/frame/reportdialog.h"

class DataList;

// "Price Comparisons ": at which pack, MRP and rate each supplier has supplied each medicine in a
// period (or one medicine picked in the list), so the owner can buy where it is cheapest.
class FrmPriceCompairision : public ReportDialog, public SingleInstance<FrmPriceCompairision>
{
    Q_OBJECT
  public:
    explicit FrmPriceCompairision(QWidget *parent = nullptr);

    DataList *Dc3Item;
    ReportFile CrPrint;

    void Command1_Click() override;

  protected:
    void Form_Load() override;

  private:
    void collectPrices();
    void openReport();
};
