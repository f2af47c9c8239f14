#pragma once
#include "platform/ui/formbase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Estimate": prints one estimate by its number, on the estimate form or, with "Option 2" ticked,
// on the bill form with the tax table. Estimates never go through the bill print.
class Frmestimate : public FormBase, public SingleInstance<Frmestimate>
{
    Q_OBJECT
  public:
    explicit Frmestimate(QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *Text1;
    QCheckBox *Check1;
    QPushButton *Command1;
    QPushButton *Command2;

    void Command1_Click();
    void Command2_Click();

  private:
    void printEstimate();
};
