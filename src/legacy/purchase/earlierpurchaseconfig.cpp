#include "earlierpurchaseconfig.h"

#include "billing/purchaseconfig.h"

BillScreenConfig EarlierPurchaseConfig::config()
{
    // Shared with the live purchase screen: the book of every `purch` line with bills per supplier and
    // kind (purchase bill totals in whole rupees, half to even; return totals exact; returned lines keep
    // their tax), the 16-column lines grid, the keys (F9 and Ctrl+B change a bill's number, date and
    // supplier), the frames and the Enter order of the line.
    BillScreenConfig c = PurchaseConfig::purchase();
    c.objectName = QStringLiteral("FrmPurchWholeSale081017");
    c.caption = QStringLiteral("--");
    c.search.hint = QStringLiteral("Press Double Click for Search Bill");
    // No bar code box: a line begins at the item search.
    c.fieldChain.removeAll(QStringLiteral("TxtBarCode"));
    // Sample bills show what their lines come to as well.
    c.totalsShownFor = {QStringLiteral("P"), QStringLiteral("R"), QStringLiteral("S")};
    // A finished bill takes a rounding amount only.
    c.roundHasSplDisc = false;
    c.afterRoundCaption = QStringLiteral("Bill amount after round:");
    c.newBillKeepsRoundOff = true;
    // A function key acts whatever Shift, Ctrl or Alt is held with it.
    c.functionKeysAnyModifier = true;
    return c;
}
