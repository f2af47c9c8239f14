#pragma once
#include "platform/ui/formbase.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The hidden helper the wholesale bills ask for an amount in English words: put the amount into
// txtValue, press cmdGo, read lblWords. The words themselves come from EnglishWords.
class FrmConvert : public FormBase, public SingleInstance<FrmConvert>
{
    Q_OBJECT
  public:
    explicit FrmConvert(QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *txtValue;
    QPushButton *cmdGo;
    QLabel *lblWords;
    QLabel *lblMoney;

    void cmdGo_Click();
};
