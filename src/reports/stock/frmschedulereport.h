#pragma once
#include "reports/frame/reportdialog.h"

class Report;

class QRadioButton;

// "Schedule Report": the register of scheduled drugs (H, H1 or X) sold in a period, one line per sale
// line with the bill, buyer, doctor, maker, batch, expiry and quantity, as a chemist must keep it.
class FrmScheduleReport : public ReportDialog, public SingleInstance<FrmScheduleReport>
{
    Q_OBJECT
  public:
    explicit FrmScheduleReport(QWidget *parent = nullptr);

    QRadioButton *OptH;
    QRadioButton *OptH1;
    QRadioButton *OptX;

    void Command1_Click() override;
    // The schedule chosen: "H", "H1" or "X".
    QString schedule() const;

  private:
    void runReport();
    void openReport(Report &rep);
};
