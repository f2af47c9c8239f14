#include "salescreens.h"
#include "frmretailsale_1.h"

#include "billing/billbook.h"
#include "core/mdlkorvane.h"
#include "platform/ui/screens.h"

#include <QComboBox>

void registerSaleScreens()
{
    // The caller has set EntryMode for this opening; touching the screen loads it. The screen takes the
    // kind now and keeps it until it is opened again (another kind drops the bill on screen). A return
    // selects "Return" in the bill-type list, then the caption is set and the screen shown.
    Screens::add("frmretailsale_1", [](const OpenArgs &args) {
        auto *f = frmretailsale_1::instance();
        f->takeKind(frmretailsale_1::kindOf(MdlKorvane::EntryMode));
        const QString listText = !args.listText.isEmpty() ? args.listText
                                 : f->EntryKind == "R"    ? QStringLiteral("Return")
                                                          : QString();
        if (!listText.isEmpty()) f->List1->setCurrentText(listText);
        if (!args.caption.isEmpty()) f->setCaption(args.caption);
        f->showForm();
    });
    BillBook::recomputeAtEveryUpgrade(BillPlan::retailSale());
}
