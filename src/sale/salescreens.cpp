#include "salescreens.h"
#include "frmretailsale_1.h"

#include "core/mdlkorvane.h"
#include "platform/ui/screens.h"

#include <QComboBox>

void registerSaleScreens()
{
    // The caller has set EntryMode; touching the screen loads it (its load reads the mode), a return
    // selects "Return" in the bill-type list, then the caption is set and the screen shown.
    Screens::add("frmretailsale_1", [](const OpenArgs &args) {
        auto *f = frmretailsale_1::instance();
        const QString listText = !args.listText.isEmpty() ? args.listText
                                 : MdlKorvane::EntryMode == "R" ? QStringLiteral("Return")
                                                                : QString();
        if (!listText.isEmpty()) f->List1->setCurrentText(listText);
        if (!args.caption.isEmpty()) f->setCaption(args.caption);
        f->showForm();
    });
}
