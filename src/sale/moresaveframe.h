#pragma once
#include <QGroupBox>

class FormBase;
class QLineEdit;
class QPushButton;

// The "More / Save " box that follows the last field of a line: Enter with Y stores the line and keeps
// the bill open, Enter with N or Escape stores it and finishes the bill; any other text does nothing.
class MoreSaveFrame : public QGroupBox {
    Q_OBJECT
public:
    MoreSaveFrame(FormBase *form, QWidget *parent);
    // Shows the box with "Y" and puts the focus in it.
    void ask();

    QLineEdit *TxtMore;
    QPushButton *Command3;

signals:
    // The operator's answer: more lines (true) or finish (false). The frame hides after the handlers ran.
    void answered(bool more);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void answer(bool more);
};
