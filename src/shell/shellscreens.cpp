#include "shellscreens.h"
#include "dialog.h"
#include "form2.h"
#include "frmabout.h"
#include "frmadminsecurity.h"
#include "frmbackup.h"
#include "frmchild.h"
#include "frmlogin.h"
#include "frmlogin1.h"
#include "frmlogin_vx.h"
#include "frmsetup.h"
#include "frmsplash.h"
#include "frmtest.h"
#include "frmusercreation.h"
#include "platform/ui/screens.h"

namespace
{
// Touches the screen (loading it when new), gives it the caller's caption, and shows it.
template <class Screen> void openShellScreen(const OpenArgs &args)
{
    Screen *screen = Screen::instance();
    if (!args.caption.isEmpty()) screen->setCaption(args.caption);
    if (args.modal)
        screen->showModal();
    else
        screen->showForm();
}
} // namespace

void registerShellScreens()
{
    Screens::add(QStringLiteral("Dialog"), openShellScreen<Dialog>);
    Screens::add(QStringLiteral("frmAbout"), openShellScreen<frmAbout>);
    Screens::add(QStringLiteral("FrmadminSecurity"), openShellScreen<FrmadminSecurity>);
    Screens::add(QStringLiteral("Form2"), openShellScreen<Form2>);
    Screens::add(QStringLiteral("frmbackup"), openShellScreen<frmbackup>);
    Screens::add(QStringLiteral("FrmChild"), openShellScreen<FrmChild>);
    Screens::add(QStringLiteral("frmLogin"), openShellScreen<frmLogin>);
    Screens::add(QStringLiteral("frmLogin1"), openShellScreen<frmLogin1>);
    Screens::add(QStringLiteral("frmLogin_VX"), openShellScreen<frmLogin_VX>);
    Screens::add(QStringLiteral("FrmSetup"), openShellScreen<FrmSetup>);
    Screens::add(QStringLiteral("frmSplash"), openShellScreen<frmSplash>);
    Screens::add(QStringLiteral("frmtest"), openShellScreen<frmtest>);
    Screens::add(QStringLiteral("FrmUserCreation"), openShellScreen<FrmUserCreation>);
}
