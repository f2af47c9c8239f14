#pragma once
#include "platform/ui/formbase.h"

class DataCombo;
class QPushButton;

// Finds a medicine by name for the earlier medicine master, which then shows only that medicine.
class frmsearch1 : public FormBase, public SingleInstance<frmsearch1>
{
    Q_OBJECT
  public:
    explicit frmsearch1(QWidget *parent = nullptr);

    DataCombo *DataCombo1;
    QPushButton *Command1, *Command2;

  protected:
    void Form_Load() override;

  private:
    void Command1_Click();
};
