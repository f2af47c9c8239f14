#pragma once
#include "billing/frmpurchwholesale.h"

// The earlier purchase screen: the shop's suppliers' bills, challans, returns and samples entered line
// by line as on the live purchase screen, without a bar code box and with a round-off frame that takes
// the rounding amount alone. Nothing in the menus opens it; it is kept for the shops used to it.
class FrmPurchWholeSale081017 : public FrmPurchWholeSale, public SingleInstance<FrmPurchWholeSale081017>
{
    Q_OBJECT
  public:
    explicit FrmPurchWholeSale081017(QWidget *parent = nullptr);
    // Opens the screen by name (EntryMode already set).
    static void open(const QString &caption, const QString &listText);

    // One instance of its own, beside the live purchase screen's.
    using Instance = SingleInstance<FrmPurchWholeSale081017>;
    using Instance::existing;
    using Instance::instance;
    using Instance::isLoaded;

  protected:
    void Form_Load() override;
    QList<QWidget *> entryFields() const override;
    bool eventFilter(QObject *o, QEvent *e) override;
};
