#pragma once
#include <QGroupBox>

class FormBase;
class QLineEdit;
class QPushButton;

// The "More / Save " box that follows the last field of a line: Enter with Y stores the line and keeps
// the bill open, Enter with N stores it and finishes the bill, Escape stores it and finishes too; any
// other text does nothing and X closes the box without storing.
class MoreSaveFrame : public QGroupBox
{
    Q_OBJECT
  public:
    enum class Answer { More, Finish, Escape };

    MoreSaveFrame(FormBase *form, QWidget *parent);
    // Shows the box with "Y" and puts the focus in it.
    void ask();

    QLineEdit *TxtMore;
    QPushButton *Command3;

  signals:
    // The operator's answer. The box hides after the handlers ran: hiding it first would hand the focus
    // on to another field, whose leave steps would then run while the save moves the focus on.
    void answered(MoreSaveFrame::Answer answer);

  protected:
    bool eventFilter(QObject *o, QEvent *e) override;

  private:
    void answer(Answer a);
};
