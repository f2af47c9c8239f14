#pragma once
#include "platform/ui/formbase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class MaskedBox;

// The earlier "Print Bill" screen: prints a retail bill on the bill form with the CGST/SGST table per
// tax slab, or on the bill without GST. Kept for shops that still want the slab table on paper.
class FrmBill_Previous : public FormBase, public SingleInstance<FrmBill_Previous>
{
    Q_OBJECT
  public:
    explicit FrmBill_Previous(QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *Text1;
    QLabel *Label2;
    MaskedBox *MaskEdBox2;
    QPushButton *Command1;
    QPushButton *Command2;

    void Command1_Click();
    void Command2_Click();

    // The buyer of the last print, kept as the screen always did.
    QString buyerName;
    QString buyerAddress;

  private:
    void printBill();
};
