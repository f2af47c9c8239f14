#include "frmpay.h"
#include "core/errors.h"

frmpay::frmpay(QWidget *parent) : PaymentRecordScreen(config(), parent) {}

PaymentRecordConfig frmpay::config()
{
    PaymentRecordConfig c;
    c.objectName = "frmpay";
    c.caption = "Payment Issue";
    c.table = "pay";
    c.partyList = "SELECT * FROM party ORDER BY emp_id";
    c.partyNames = "suppliers";
    c.withBillNo = false;
    c.searchClears = true;
    c.deleteTitle = LastErrorTitle;
    return c;
}
