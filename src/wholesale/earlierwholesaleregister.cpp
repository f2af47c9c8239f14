#include "wholesalescreens.h"

#include "frmsalewholesalenew.h"

#include "platform/ui/screens.h"

void registerEarlierWholesaleScreen()
{
    Screens::add("FrmSaleWholeSaleNew",
                 [](const OpenArgs &args) { FrmSaleWholeSaleNew::open(args.caption, args.listText); });
}
