#include "frmpayrecd.h"
#include "platform/ui/msgbox.h"

frmpayrecd::frmpayrecd(QWidget *parent) : PaymentRecordScreen(config(), parent) {}

PaymentRecordConfig frmpayrecd::config()
{
    PaymentRecordConfig c;
    c.objectName = "frmpayrecd";
    c.caption = "Payment Receive";
    c.table = "payrecd";
    // One entry per buyer: the box is only ever filled from a bill.
    c.partyList = "SELECT DISTINCT emp_id FROM sale ORDER BY emp_id";
    c.partyNames = "buyers";
    c.withBillNo = true;
    c.searchClears = false;
    c.deleteTitle = Msg::appTitle();
    return c;
}
