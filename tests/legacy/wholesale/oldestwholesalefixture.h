#pragma once
#include "support/korvanetest.h"

#include <QString>
#include <Qt>

class frmwholeSALE;
class QWidget;

// The oldest wholesale screen with a small shop: two buyers, three medicines with purchases in
// batches, two medical representatives and the shop's details. Helpers type as the operator does.
class OldestWholesaleTest : public KorvaneTest
{
  protected:
    void SetUp() override;

    // Opens the screen with the kind the caller set (EntryMode).
    frmwholeSALE *open(const QString &mode = "");
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
    void type(QWidget *w, const QString &text);
    void enter(QWidget *w);
    QWidget *focus() const;

    // F2, then the header from the MR name to the discount per cent, Enter after each box.
    void header(const QString &date, const QString &party, const QString &discPer = "",
                const QString &mr = "Ravi");
    // One line from the item search to the expiry date; the frame asking for more lines is then open.
    void line(const QString &item, const QString &qty, const QString &batch = "", const QString &free = "");
    // Types the quantity over what the box holds, then Enter through the batch, free quantity and dates
    // to the end of the line (the rate too, when it is open).
    void fromQuantity(const QString &qty, const QString &batch = "", const QString &free = "");
    // A stored line of `WholeSale` (finished bills carry disc_amt).
    void storedLine(const QString &docNo, const QString &dt, const QString &kind, const QString &item,
                    double amt, double stAmt, double net, const QVariant &discAmt = QVariant(),
                    double discPer = 0);
    void setChoice(const QString &code, const QString &choice);
    // A click on a row of the bill grid (1: the first line).
    void clickLine(int row);
    // F6 and Enter on the bill of that row of the search list.
    void loadFromSearch(int row = 1);
    // Unloads the screen, so the next open() loads it afresh.
    void reopen();

    frmwholeSALE *f = nullptr;
};
