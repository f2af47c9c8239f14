#include "wholesalescreens.h"

#include "frmsalewholesale.h"

#include "billing/billbook.h"
#include "platform/ui/screens.h"

void registerWholesaleScreens()
{
    Screens::add("FrmSaleWholeSale",
                 [](const OpenArgs &args) { FrmSaleWholeSale::open(args.caption, args.listText); });
    BillBook::recomputeAtEveryUpgrade(BillPlan::wholesale());
    registerEarlierWholesaleScreen();
}
