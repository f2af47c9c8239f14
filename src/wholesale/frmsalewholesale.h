#pragma once
#include "billing/frmpurchwholesale.h"

class DataList;
class QLabel;
class QLineEdit;

// The wholesale screen: bills and returns to other traders, on the purchase screen's design over the
// wholesale book of `sale`. What is its own: the line entry with the batch list and its stock, the
// batch stock check of the quantity, and the GST bill print.
class FrmSaleWholeSale : public FrmPurchWholeSale, public SingleInstance<FrmSaleWholeSale>
{
    Q_OBJECT
  public:
    using SingleInstance<FrmSaleWholeSale>::instance;
    using SingleInstance<FrmSaleWholeSale>::isLoaded;
    using SingleInstance<FrmSaleWholeSale>::existing;

    explicit FrmSaleWholeSale(QWidget *parent = nullptr);

    // What the menu and the dashboard do to open the screen (EntryMode already set).
    static void open(const QString &caption, const QString &listText);

    void ClearLine() override;
    void ClearBill() override;
    void BatchPick();
    // A batch typed by hand that is one of the list's is that batch: the list shows it chosen and the line
    // takes its MRP, rate and expiry as a pick does.
    void TxtBatchNo_Mannual_LostFocus();
    void PrintBill();

    // The purchase design's boxes under this screen's names.
    QLineEdit *TxtBatchNo_Mannual, *txtpack;
    DataList *DcBatchNo;
    QLabel *lblItemStock; // "Item Stock:"

    QString BatchNoManual = QStringLiteral("N");
    QString ItemRetailRate, ItemTaxOnMrp;

  protected:
    // An earlier screen of this design with its own configuration.
    FrmSaleWholeSale(BillScreenConfig screenConfig, QWidget *parent);

    void Form_Load() override;
    qint64 storeLine(const BillLine &line, qint64 replacing, bool markOwnItem) override;
    void linePicked(const QSqlRecord &line) override;
    bool lineAllowed() override;
    void printBill() override { PrintBill(); }
    // The wholesale screens keep the master's sale rate to the paisa.
    void saleRateFromMrp(const QString &item, double mrp, double taxPer) override;
    QList<QWidget *> entryFields() const override;
    // Where the line's batch is chosen or typed, which takes the focus when the batch is refused.
    virtual QWidget *batchBox() const;
    // The batches a line of the medicine may carry: in stock for a sale, bought for a return.
    LineInBoxes::Takes takes() const;
    // Whether the MRP box stays within the MRP of the line's batch; else says so, naming the batch's
    // MRP, and puts the focus back in the MRP box.
    bool mrpWithinBatch();

  private:
    void buildOwnControls();
    void buildOwnLineKeys();
    void buyerCheck();
    void itemLookup();
    void batchStep(const QString &item);
    bool quantityRule();
    bool batchStockCheck();
    void rateRule();
    // Whether a rate whose price with tax goes above the batch's MRP is to be stored: asked, No the
    // default.
    bool rateWithinMrp();
    void expiryCheck();
    // The medicine's batch list: its batches in stock with their stock and MRP, and for a return the
    // batches bought and sold out besides.
    void fillBatchList(const QString &item);
    // A batch typed by hand in manual batch mode that the shop holds: the line takes its MRP, rate and
    // expiry; one it does not hold keeps the medicine's figures.
    void takeTypedBatchPrice();
    // The rate a line of the batch starts at.
    void priceFrom(const BatchPrice &batch);
};
