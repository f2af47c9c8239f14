/*
 * Describes one sign-in window as a set of values and passes it to EarlierLogin, whose constructor
 * receives it.
 */
#include "frmlogin.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"

namespace
{
EarlierLoginConfig screenConfig()
{
    EarlierLoginConfig c;
    c.objectName = QStringLiteral("frmLogin");
    c.widthTwips = 8955;
    c.heightTwips = 5880;
    // As a frameless tool window it has no title bar, so no caption is set.
    c.flags = Qt::Tool | Qt::FramelessWindowHint;
    c.userBoxName = QStringLiteral("txtUserName");
    c.passwordBoxName = QStringLiteral("txtPassword");
    c.labels = {QStringLiteral("&User Name:"), QStringLiteral("&Password:"),
                QStringLiteral("Version:28052016")};
    c.okPicture = false;
    c.trapped = false;
    c.load = EarlierLoginConfig::Load::Empty;
    c.setDateFormat = false;
    c.failureTitle = MdlKorvane::ProgramName;
    return c;
}
} // namespace

// The settings come from a free function because the base class needs them before this object's
// own part exists.
frmLogin::frmLogin(QWidget *parent) : EarlierLogin(screenConfig(), parent) {}
