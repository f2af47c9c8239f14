#include "gstscreens.h"
#include "frmexcel.h"
#include "frmgstr1.h"
#include "frmgstrb2cs.h"
#include "frmgstreport.h"
#include "frmtax.h"
#include "frmtaxledger.h"
#include "billing/taxbybill.h"

#include "platform/ui/screens.h"
#include "reports/layouts/gstreportlayouts.h"

void registerGstScreens()
{
    registerGstReportLayouts();
    Screens::addForm<FrmGstReport>(QStringLiteral("FrmGstReport"));
    Screens::addForm<FrmTax>(QStringLiteral("FrmTax"));
    Screens::addForm<FrmTaxLedger>(QStringLiteral("FrmTaxLedger"));
    Screens::addForm<FrmGSTR1>(QStringLiteral("FrmGSTR1"));
    Screens::addForm<FrmGstrB2CS>(QStringLiteral("FrmGstrB2CS"));
    Screens::addForm<FrmExcel>(QStringLiteral("FrmExcel"));
    // After the books' recomputes, which the kept rows follow.
    TaxByBill::keepAtEveryUpgrade();
}
