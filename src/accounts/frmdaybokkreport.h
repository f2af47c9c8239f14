#pragma once
#include "platform/ui/formbase.h"

#include <QLabel>
#include <QPushButton>

class DayBookStatement;
class MaskedBox;
class Report;

// The day book statement: the owner types a period and gets every voucher, payment issued and payment
// received of it, with the debit and credit totals and the balance.
class FrmDayBokkReport : public FormBase, public SingleInstance<FrmDayBokkReport>
{
    Q_OBJECT
  public:
    explicit FrmDayBokkReport(QWidget *parent = nullptr);

    MaskedBox *text1;
    MaskedBox *text2;
    QPushButton *Command1;
    QPushButton *Command2;

  private:
    void Command1_Click();
    void openStatement(Report &rep, const DayBookStatement &statement);
};
