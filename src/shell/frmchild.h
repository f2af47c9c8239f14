#pragma once
#include "tickerrow.h"
#include "platform/ui/formbase.h"

#include <QDateTime>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

// The earlier dashboard: the program's title picture filling the main window, with two rows of running
// text below it, the medicines about to expire and those below their minimum stock. F2 and F3 put the
// same two lists into a spreadsheet, as on the live dashboard.
class FrmChild : public FormBase, public SingleInstance<FrmChild>
{
    Q_OBJECT
  public:
    explicit FrmChild(QWidget *parent = nullptr);

    // The clock that spaces the re-reads of an empty list; tests give their own (nullptr: the real one).
    static void setClock(std::function<QDateTime()> clock);

    // Reads both lists afresh through the stock report.
    void LoadTickers();
    // One tick of each row (the timers call them every 100 ms).
    void Timer1_Timer();
    void Timer2_Timer();

    QLabel *Image6, *lblLabel1, *lblLabel2, *Label1, *Label2, *Image1, *Image3, *Image4;
    QPushButton *Command1, *Command2;
    QTimer *Timer1, *Timer2;
    QString ExpiryTickerText;

  protected:
    void Form_Load() override;

  private:
    TickerRow row1, row2;
    QDateTime lastLoad;
};
