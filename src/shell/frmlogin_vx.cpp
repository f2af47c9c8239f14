/*
 * Gives EarlierLogin the settings for a sign-in window with its own load mode, BackupOnStart, and
 * adds nothing else.
 */
#include "frmlogin_vx.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"

namespace
{
EarlierLoginConfig screenConfig()
{
    EarlierLoginConfig c;
    c.objectName = QStringLiteral("frmLogin_VX");
    c.widthTwips = 9015;
    c.heightTwips = 5670;
    // CustomizeWindowHint drops the default title bar buttons, and only the title is asked for
    // again, so no close button is requested.
    c.flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    c.userBoxName = QStringLiteral("Txtusername");
    c.passwordBoxName = QStringLiteral("TxtPassword");
    c.boxLimit = 14;
    c.labels = {QStringLiteral("User Name:"), QStringLiteral("Password:"),
                QStringLiteral("Last Update 05-09-2016")};
    c.load = EarlierLoginConfig::Load::BackupOnStart;
    c.failureTitle = LastErrorTitle;
    return c;
}
} // namespace

frmLogin_VX::frmLogin_VX(QWidget *parent) : EarlierLogin(screenConfig(), parent) {}
