#pragma once
#include <QGroupBox>
#include <QPointer>
#include <QStringList>
#include <optional>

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

    // How a line box came to ask: Enter in it (the line entered), or the focus leaving it.
    enum class Asked { Entered, Left };

    MoreSaveFrame(FormBase *form, QWidget *parent);
    // Shows the box with "Y" and puts the focus in it. `lineBox` is the line's box that ends in it (none
    // given: the box holding the focus now); X hands the focus back to it.
    void ask(QWidget *lineBox = nullptr);
    // The same over a line whose figures were worked out from `line` (the values typed into it). X
    // closes the box so that the operator can move about the line: leaving a line box over the same
    // values does not ask again; Enter in a line box does, and so does leaving one after a value changed.
    void ask(QWidget *lineBox, const QStringList &line, Asked how);
    // The line or bill the box asked for is gone (saved, cleared, a new bill begun): the box hides. The
    // screen holds the focus meanwhile, so hiding hands it to no field whose leave steps would run.
    void withdraw();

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

    void showAsking(QWidget *lineBox);

    QPointer<QWidget> cameFrom;
    std::optional<QStringList> askedOver;  // the line's values it asks over, when the screen gave them
    std::optional<QStringList> closedOver; // the values X closed it over
};
