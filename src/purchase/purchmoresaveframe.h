#pragma once
#include <QGroupBox>

class QLineEdit;
class QPushButton;

// The "More / Save " box at the end of a line: Y saves the line and keeps the bill open for another
// line, N or Escape saves it and finishes the bill, X closes the box without saving.
class PurchMoreSaveFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit PurchMoreSaveFrame(QWidget *parent);
    void ask(); // shows the box with "Y" and the focus in it
    void enter(); // Enter in TxtMore (the screen routes it here)

    QLineEdit *TxtMore;
    QPushButton *Command3;

signals:
    // The answer; the box hides after the screen has handled it.
    void saveMore();   // Y
    void saveFinish(); // N
    void saveEscape(); // Escape

private:
    bool eventFilter(QObject *o, QEvent *e) override;
};
