#include "registermasters.h"
#include "frmbuyernamecorrection.h"
#include "frmcompany.h"
#include "frmcompany_1.h"
#include "frmemp.h"
#include "frmhead.h"
#include "frmitem.h"
#include "frmmass.h"
#include "frmitemnew.h"
#include "frmparty.h"
#include "frmptycor.h"
#include "frmsalt.h"
#include "frmsearch1.h"
#include "frmsearch2.h"
#include "masdoctor.h"
#include "platform/ui/screens.h"

namespace
{
// Shows a screen's single instance: loads it on first touch, takes the opener's caption, comes to
// the front; modal when the opener waits for it.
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

void registerMastersScreens()
{
    Screens::add("frmitemNew", opener<frmitemNew>());
    Screens::add("FrmParty", opener<FrmParty>());
    Screens::add("frmemp", opener<frmemp>());
    Screens::add("FrmCompany", opener<FrmCompany>());
    Screens::add("FrmSalt", opener<FrmSalt>());
    Screens::add("FrmCompany_1", opener<FrmCompany_1>());
    Screens::add("FrmHead", opener<FrmHead>());
    Screens::add("MasDoctor", opener<MasDoctor>());
    Screens::add("frmptycor", opener<frmptycor>());
    Screens::add("FrmBuyerNameCorrection", opener<FrmBuyerNameCorrection>());
    Screens::add("frmitem", opener<frmitem>());
    Screens::add("frmsearch1", opener<frmsearch1>());
    Screens::add("frmmass", opener<frmmass>());
    Screens::add("frmsearch2", opener<frmsearch2>());
}
