#pragma once
#include "platform/ui/formbase.h"

class QCheckBox;
class QPushButton;

// Asks which master to open: ticking Party opens the supplier master, Source the buyer master. The
// chooser steps aside (hidden, both boxes unticked) while the master is open.
class frmmass : public FormBase, public SingleInstance<frmmass>
{
    Q_OBJECT
  public:
    explicit frmmass(QWidget *parent = nullptr);

    QCheckBox *Check1, *Check2;
    QPushButton *Command2;
};
