#pragma once
#include "billreprintdialog.h"
#include "platform/report/reportfile.h"

class Report;

// "Print Bill": prints one retail bill named by its number and date, on the slip printer, the GST
// bill or the bill without GST as the shop's setup chooses. The sale screen fills the two boxes and
// presses OK at every bill's finish; its Print button shows the screen for the operator.
class Form33 : public BillReprintDialog, public SingleInstance<Form33>
{
    Q_OBJECT
  public:
    explicit Form33(QWidget *parent = nullptr);

    ReportFile CrPrint; // the 4-inch slip report

  protected:
    void printBill(const QString &docNo, const QDate &billDate,
                   const RetailBillPrint::BillLines &bill) override;

  private:
    void printSlip(const QString &docNo, const QDate &billDate, const RetailBillPrint::BillLines &bill);
    static void fillGstBill(Report &rep, const QString &docNo, const RetailBillPrint::BillLines &bill);
    static void fillBillWithoutGst(Report &rep, const QString &docNo, const RetailBillPrint::BillLines &bill);
};
