#pragma once
#include "platform/ui/formbase.h"

class QLabel;

// The splash picture: any character key closes it and brings up the main window.
class frmSplash : public FormBase, public SingleInstance<frmSplash>
{
    Q_OBJECT
  public:
    explicit frmSplash(QWidget *parent = nullptr);

    QLabel *Image1;

  protected:
    bool Form_KeyDown(QKeyEvent *e) override;
};
