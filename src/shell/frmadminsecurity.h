#pragma once
#include "platform/ui/formbase.h"

class QLineEdit;
class QPushButton;

// Lets the signed-in operator change their own password: the current one first, then the new one twice.
class FrmadminSecurity : public FormBase, public SingleInstance<FrmadminSecurity>
{
    Q_OBJECT
  public:
    explicit FrmadminSecurity(QWidget *parent = nullptr);

    void CmdSave_Click();

    QLineEdit *TxtUserName, *TxtPassword, *TxtNewpassword, *TxtConfirmPassword;
    QPushButton *CmdSave, *CmdCancel;

  protected:
    void Form_Load() override;
};
