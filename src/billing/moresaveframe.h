#pragma once
#include <QGroupBox>
#include <QPointer>

class FormBase;
class QLineEdit;
class QPushButton;

// The "More / Save " box that follows the last field of a line: Enter with Y stores the line and keeps
// the bill open, Enter with N stores it and finishes the bill, Escape stores it and finishes too; any
// other text does nothing and X closes the box without storing, back in the line box it came from.
class MoreSaveFrame : public QGroupBox
{
    Q_OBJECT
  public:
    enum class Answer { More, Finish, Escape };

    MoreSaveFrame(FormBase *form, QWidget *parent);
    // Shows the box with "Y" and puts the focus in it. `lineBox` is the line's box that ends in it (none
    // given: the box holding the focus now); X hands the focus back to it.
    void ask(QWidget *lineBox = nullptr);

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
    // X: the box closes, nothing is stored.
    void Command3_Click();

    QPointer<QWidget> cameFrom;
};
