#pragma once
#include "platform/ui/formbase.h"

class QLineEdit;
class QPushButton;

// "Entry User Name": asks who is making the entries, then opens the oldest retail sale screen,
// which puts that name on its bills.
class Form38 : public FormBase, public SingleInstance<Form38>
{
    Q_OBJECT
  public:
    explicit Form38(QWidget *parent = nullptr);

    QLineEdit *Text2;
    QPushButton *Command1;
    QPushButton *Command2;

    void Command1_Click();
    void Command2_Click();
};
