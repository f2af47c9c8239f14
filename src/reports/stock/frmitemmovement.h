#pragma once
#include "platform/report/reportfile.h"
#include "reports/frame/reportdialog.h"

// "Item Movement": which medicines sold fast, slowly or not at all in a period, so the owner knows what
// to order more of and what sits on the shelf. The rule it marks them by is printed on the report.
class FrmItemMovement : public ReportDialog, public SingleInstance<FrmItemMovement>
{
    Q_OBJECT
  public:
    explicit FrmItemMovement(QWidget *parent = nullptr);

    ReportFile CrPrint;

    void Command1_Click() override;

  private:
    void openReport();
};
