#pragma once
#include "platform/report/reportfile.h"
#include "platform/ui/formbase.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class MaskedBox;
class Report;
namespace RetailBillPrint
{
struct BillLines;
}

// "Print Bill": prints one retail bill named by its number and date, on the slip printer, the GST
// bill or the bill without GST as the shop's setup chooses. The sale screen fills the two boxes and
// presses OK at every bill's finish; its Print button shows the screen for the operator.
class Form33 : public FormBase, public SingleInstance<Form33>
{
    Q_OBJECT
  public:
    explicit Form33(QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *Text1;
    QLabel *Label2;
    MaskedBox *MaskEdBox2;
    QPushButton *Command1;
    QPushButton *Command2;
    ReportFile CrPrint; // the 4-inch slip report

    void Command1_Click();
    void Command2_Click();

  private:
    void printBill();
    void printSlip(const RetailBillPrint::BillLines &bill, const QDate &billDate);
    void fillGstBill(Report &rep, const RetailBillPrint::BillLines &bill);
    void fillBillWithoutGst(Report &rep, const RetailBillPrint::BillLines &bill);
};
