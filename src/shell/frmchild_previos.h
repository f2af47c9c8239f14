#pragma once
#include "platform/ui/formbase.h"

#include <QString>

class QFrame;
class QLabel;
class QPushButton;

// The dashboard that fills the main window for the whole run: a row of buttons to the screens the counter
// uses most, the signed-in operator's name and role, and two keys that put the expiring stock (F2) and
// the stock below its minimum (F3) into a spreadsheet without opening any screen.
class FrmChild_Previos : public FormBase, public SingleInstance<FrmChild_Previos>
{
    Q_OBJECT
  public:
    explicit FrmChild_Previos(QWidget *parent = nullptr);

    void Command1_Click(); // F2: expiry stock to a spreadsheet
    void Command2_Click(); // F3: minimum stock to a spreadsheet

    QFrame *Frame1;
    QPushButton *CmdItem, *CmdParty, *CmfChallan, *CmdPurchase, *CmdWS, *CmdRS, *CmdDB, *CmdItems, *CmdPurAdv,
        *CmdExStk, *CmdDbRep;
    QPushButton *Command1, *Command2;
    QLabel *LblUserName;
    QLabel *Image2, *Image6, *Image1, *Image3;

  protected:
    void Form_Load() override;

  private:
    QPushButton *shortcutButton(const char *name, const char *caption, const char *menuItem);
    void enableLikeMenus();
    struct Mirror {
        QPushButton *button;
        QString menuItem;
    };
    QList<Mirror> mirrors;
};
