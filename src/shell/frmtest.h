#pragma once
#include "platform/ui/formbase.h"

class QLineEdit;
class QSerialPort;

// Tries a serial port (a barcode or weighing device on the counter): the operator types the port and
// presses Enter; what the device sends next is read into the Medicine Name box, with the number of
// characters that were waiting, and the port is closed again.
class frmtest : public FormBase, public SingleInstance<frmtest>
{
    Q_OBJECT
  public:
    explicit frmtest(QWidget *parent = nullptr);
    ~frmtest() override;

    // "3" is the system's third serial port; any other text names the port itself ("ttyUSB0", "/dev/...").
    static QString portName(const QString &typed);

    QLineEdit *Text1, *txtitem_nm;
    QSerialPort *MSComm1;

  private:
    void openPort();
    void MSComm1_OnComm();
};
