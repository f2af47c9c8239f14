#pragma once
#include "platform/ui/formbase.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class FlexGrid;

// The sign-in accounts: the owner adds a user with a role and a password, or picks one from the list to
// give it a new password and role. Passwords are kept only as hashes and never shown.
class FrmUserCreation : public FormBase, public SingleInstance<FrmUserCreation>
{
    Q_OBJECT
  public:
    explicit FrmUserCreation(QWidget *parent = nullptr);

    void FillUserGrid();
    void ClearUserFields();
    void StartNewUser();
    void CmdSave_Click();
    // Loads the account of grid line `row` (1 = the first account, under the heading row) into the boxes.
    void VsGrid_Click(int row);
    void List1_Leave();

    QLineEdit *TxtAutoNo;
    QListWidget *List1;
    QLineEdit *TxtUserName, *TxtNewpassword, *TxtConfirmPassword;
    QPushButton *CmdSave, *CmdCancel;
    FlexGrid *VsGrid;

  protected:
    void Form_Load() override;
    bool eventFilter(QObject *watched, QEvent *e) override;
};
