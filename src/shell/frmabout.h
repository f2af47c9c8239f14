#pragma once
#include "platform/ui/formbase.h"

class QFrame;
class QLabel;
class QPushButton;

// The about box: the program's name, version and maker. OK (also Enter and Escape) closes it; System
// Info says that no system information program can be started from here.
class frmAbout : public FormBase, public SingleInstance<frmAbout>
{
    Q_OBJECT
  public:
    explicit frmAbout(QWidget *parent = nullptr);

    static void StartSysInfo();

    QLabel *picIcon, *lblTitle, *lblVersion, *lblDisclaimer;
    QFrame *Line1_0, *Line1_1;
    QPushButton *cmdOK, *cmdSysInfo;

  protected:
    void showEvent(QShowEvent *e) override;
};
