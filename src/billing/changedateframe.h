#pragma once
#include <QGroupBox>

class FormBase;
class MaskedBox;
class QPushButton;

// The "Change Date" frame of a counter bill screen: Enter in its date box (`MaskEdBox1`) while the box
// holds a date hands that text to the screen (for its bill date box) and hides the frame; Enter with
// anything else does nothing; Escape or its "X" (`Command1`) hides it without a change. The box keeps its
// text for the next time.
class ChangeDateFrame : public QGroupBox
{
    Q_OBJECT
  public:
    ChangeDateFrame(FormBase *form, QWidget *parent);
    // Shows the frame and puts the focus in the date box (its text is not preset).
    void open();

    MaskedBox *MaskEdBox1;
    QPushButton *Command1;

  signals:
    // The date typed, as the box shows it ("dd/mm/yyyy"); the frame hides after the screen took it.
    void dateChosen(const QString &date);

  protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};
