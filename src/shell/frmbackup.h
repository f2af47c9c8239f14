#pragma once
#include "platform/ui/formbase.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// Copies the shop's database to a folder and file name the owner picks (a pen drive, another disk),
// beside the daily safety copy the sign-in makes.
class frmbackup : public FormBase, public SingleInstance<frmbackup>
{
    Q_OBJECT
  public:
    explicit frmbackup(QWidget *parent = nullptr);

    void Drive1_Change();
    void Dir1_Browse();
    void Command1_Click();

    QComboBox *Drive1; // the drives (mounted volumes)
    QLineEdit *Dir1;   // the folder the copy goes into
    QPushButton *Dir1Browse;
    QLineEdit *Text1; // the copy's file name, as typed
    QPushButton *Command1, *Command2;
};
