#include "accountsscreens.h"
#include "frmdaybokkreport.h"
#include "frmdaybook.h"
#include "frmpay.h"
#include "frmpayrecd.h"
#include "frmpmtrecd.h"
#include "platform/ui/screens.h"

namespace
{
// Shows a screen's single instance (loaded on first touch) with the opener's caption, if any.
template <class Screen> Screens::Opener opener()
{
    return [](const OpenArgs &args) {
        Screen *s = Screen::instance();
        if (!args.caption.isEmpty()) s->setCaption(args.caption);
        if (args.modal)
            s->showModal();
        else
            s->showForm();
    };
}
} // namespace

void registerAccountsScreens()
{
    Screens::add("FrmDayBook", opener<FrmDayBook>());
    Screens::add("FrmDayBokkReport", opener<FrmDayBokkReport>());
    Screens::add("FrmPmtRecd", opener<FrmPmtRecd>());
    Screens::add("frmpay", opener<frmpay>());
    Screens::add("frmpayrecd", opener<frmpayrecd>());
}
