#pragma once
#include "core/sql.h"
#include "reports/frame/reportdialog.h"

class Report;

// "Party Ledger": every supplier's balance for a period (what the purchase bills came to, less the
// returns and the payments of the period), with the grand total, on paper and in a spreadsheet.
class Form31 : public ReportDialog, public SingleInstance<Form31>
{
    Q_OBJECT
  public:
    explicit Form31(QWidget *parent = nullptr);
    void Command1_Click() override;

  private:
    void runReport();
    void openReport(Report &rep, const QString &sql, const Sql::Binds &period);
};
