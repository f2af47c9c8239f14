#pragma once
#include "platform/ui/formbase.h"

class QLabel;
class QPushButton;

// The goodbye box: OK closes the main window (which ends the program as its close does) and the box;
// Cancel brings the main window forward and leaves the box open.
class Dialog : public FormBase, public SingleInstance<Dialog>
{
    Q_OBJECT
  public:
    explicit Dialog(QWidget *parent = nullptr);

    QLabel *Label1;
    QPushButton *OKButton, *CancelButton;
};
