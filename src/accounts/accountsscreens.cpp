#include "accountsscreens.h"
#include "frmdaybokkreport.h"
#include "frmdaybook.h"
#include "frmpay.h"
#include "frmpayrecd.h"
#include "frmpmtrecd.h"
#include "platform/ui/screens.h"

void registerAccountsScreens()
{
    Screens::addForm<FrmDayBook>("FrmDayBook");
    Screens::addForm<FrmDayBokkReport>("FrmDayBokkReport");
    Screens::addForm<FrmPmtRecd>("FrmPmtRecd");
    Screens::addForm<frmpay>("frmpay");
    Screens::addForm<frmpayrecd>("frmpayrecd");
}
