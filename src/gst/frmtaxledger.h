#pragma once
#include "platform/ui/formbase.h"
#include "reports/frame/reportdialog.h"

class Report;

// The tax ledger: GST paid on purchases set against GST collected on sales over a period, bill by
// bill, with the period's totals and the closing balance, previewed through repdaybk1.
class FrmTaxLedger : public ReportDialog, public SingleInstance<FrmTaxLedger>
{
    Q_OBJECT
  public:
    explicit FrmTaxLedger(QWidget *parent = nullptr);

    MaskedBox *text1; // from date
    MaskedBox *text2; // to date

    void Command1_Click() override;

    inline static const QString EnterProperInformation =
        QStringLiteral("Enter proper information for report.");

  protected:
    void Form_Load() override;

  private:
    void runLedger();
    void openLedger(Report &report);
};
