#pragma once
#include "platform/ui/formbase.h"

class QLineEdit;
class QPushButton;

// Asks for a document number, which may not be left empty. No screen of this program takes its answer,
// so OK does nothing.
class frmsearch2 : public FormBase, public SingleInstance<frmsearch2>
{
    Q_OBJECT
  public:
    explicit frmsearch2(QWidget *parent = nullptr);

    QLineEdit *Text2;
    QPushButton *Command1, *Command2;

  private:
    // The number check, when the box is left: an empty number keeps the focus in the box.
    bool Text2_Validate();
};
