#pragma once
#include "billreprintdialog.h"

// The earlier "Print Bill" screen: prints a retail bill on the bill form with the CGST/SGST table per
// tax slab, or on the bill without GST. Kept for shops that still want the slab table on paper.
class FrmBill_Previous : public BillReprintDialog, public SingleInstance<FrmBill_Previous>
{
    Q_OBJECT
  public:
    explicit FrmBill_Previous(QWidget *parent = nullptr);

    // The buyer of the last print, kept as the screen always did.
    QString buyerName;
    QString buyerAddress;

  protected:
    void printBill(const QString &docNo, const QDate &billDate,
                   const RetailBillPrint::BillLines &bill) override;

  private:
    static void fillSlabTable(Report &rep, const QString &docNo, const QDate &billDate,
                              const RetailBillPrint::BillLines &bill);
};
