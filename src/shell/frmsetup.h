#pragma once
#include "platform/ui/formbase.h"

class QPushButton;
class FlexGrid;

// The shop's options on one page: each option a line with a tick for "Yes". The owner ticks what the
// shop wants and saves; the program takes the new choices at once.
class FrmSetup : public FormBase, public SingleInstance<FrmSetup>
{
    Q_OBJECT
  public:
    explicit FrmSetup(QWidget *parent = nullptr);

    void CmdSave_Click();
    // Whether line `row` (1 = the first option, as under the heading row) is ticked, and its code.
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
    QString codeOf(int row) const;
    int lines() const;

    FlexGrid *Vf;
    QPushButton *CmdSave;

  protected:
    void Form_Load() override;
};
