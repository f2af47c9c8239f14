#include "registermasters.h"
#include "frmcompany.h"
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
    Screens::add("FrmCompany", opener<FrmCompany>());
}
