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

void registerShellScreens()
{
    Screens::addForm<Dialog>(QStringLiteral("Dialog"));
    Screens::addForm<frmAbout>(QStringLiteral("frmAbout"));
    Screens::addForm<FrmadminSecurity>(QStringLiteral("FrmadminSecurity"));
    Screens::addForm<Form2>(QStringLiteral("Form2"));
    Screens::addForm<frmbackup>(QStringLiteral("frmbackup"));
    Screens::addForm<FrmChild>(QStringLiteral("FrmChild"));
    Screens::addForm<frmLogin>(QStringLiteral("frmLogin"));
    Screens::addForm<frmLogin1>(QStringLiteral("frmLogin1"));
    Screens::addForm<frmLogin_VX>(QStringLiteral("frmLogin_VX"));
    Screens::addForm<FrmSetup>(QStringLiteral("FrmSetup"));
    Screens::addForm<frmSplash>(QStringLiteral("frmSplash"));
    Screens::addForm<frmtest>(QStringLiteral("frmtest"));
    Screens::addForm<FrmUserCreation>(QStringLiteral("FrmUserCreation"));
}
