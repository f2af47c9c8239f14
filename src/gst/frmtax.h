#pragma once
#include "core/sql.h"
#include "platform/ui/formbase.h"
#include "taxregisterdialog.h"

class Report;

// The earlier tax register: the same bills at one rate as the tax register, read straight from the
// lines and printed through Reptaxreport with the register's totals and a summary by rate.
class FrmTax : public TaxRegisterDialog, public SingleInstance<FrmTax>
{
    Q_OBJECT
  public:
    explicit FrmTax(QWidget *parent = nullptr);

    void Command1_Click() override;

  private:
    void runRegister(GstRegisterKind kind, double rate);
    // Fills the layout from the register's summary by rate and shows it.
    void openRegister(Report &report, GstRegisterKind kind, const QString &period, const Sql::Binds &binds);
};
