#include "legacywholesalescreens.h"

#include "frmwholesaleoldest.h"

#include "platform/ui/screens.h"

void registerOldestWholesaleScreen()
{
    // No menu opens it; it works whole when it is shown.
    Screens::add("frmwholeSALE", [](const OpenArgs &) { frmwholeSALE::instance()->showForm(); });
}
