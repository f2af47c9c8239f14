#pragma once
#include "frmsalewholesale.h"

// The earlier GST wholesale screen "Whole Sale Entry New": the wholesale screen as it stood before the
// batch list. The operator types the bill number, the batch and the full expiry date; the medicine's
// purchase rate is the line's rate; the bill prints as the earlier GST bill (gstbill).
class FrmSaleWholeSaleNew : public FrmSaleWholeSale, public SingleInstance<FrmSaleWholeSaleNew>
{
    Q_OBJECT
  public:
    explicit FrmSaleWholeSaleNew(QWidget *parent = nullptr);
    // What an opener does to show the screen (EntryMode already set).
    static void open(const QString &caption, const QString &listText);

    // The discount per cent belongs to the bill here: a new line keeps it.
    void ClearLine() override;
    void PrintBill();

    // This screen's own single instance, beside the live wholesale screen's.
    using SingleInstance<FrmSaleWholeSaleNew>::existing;
    using SingleInstance<FrmSaleWholeSaleNew>::instance;
    using SingleInstance<FrmSaleWholeSaleNew>::isLoaded;

  protected:
    QList<QWidget *> entryFields() const override;
    // The batch is typed in its box: a refused one brings the focus back there.
    QWidget *batchBox() const override { return txtbatch_no; }
    void printBill() override { PrintBill(); }
    // A loaded bill's boxes show its own figures for every kind, a return's as much as a sale's.
    void billPicked(const BillKey &b) override;
    void Form_Load() override;
    bool Form_KeyDown(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

  private:
    void buildEarlierControls();
    void buildEarlierLineKeys();
    // The buyer list drops down under its search box, over the fields below it.
    void dropBuyerList();
    void Dc1Party_LostFocus();
    void Dc3Item_LostFocus();
    void takeItem();
    void txtqty_LostFocus();
    void txtrate_LostFocus();
};
