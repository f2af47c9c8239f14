#pragma once
#include "platform/report/reportfile.h"
#include "platform/ui/formbase.h"
#include "taxregisterdialog.h"

// The tax register of purchases, retail sales or wholesale sales at one rate for a period: one row per
// bill with its taxable amount, central and state tax, tax and total, and the rate's total line, kept
// in GSTReport and printed through RptGstLedger.
class FrmGstReport : public TaxRegisterDialog, public SingleInstance<FrmGstReport>
{
    Q_OBJECT
  public:
    explicit FrmGstReport(QWidget *parent = nullptr);

    ReportFile CrPrint;

    void Command1_Click() override;

  private:
    void makeRegister(GstRegisterKind kind, double rate);
    // Sets up the report file over the register just made and opens it.
    void openRegister(double rate);
    // Fills each row's central and state halves of its tax, which add up to it.
    void splitTaxes();
};
