/*
 * Fills in the settings for a captioned sign-in window and hands them to the EarlierLogin base,
 * adding no behaviour of its own.
 */
#include "frmlogin1.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"

namespace
{
EarlierLoginConfig screenConfig()
{
    EarlierLoginConfig c;
    c.objectName = QStringLiteral("frmLogin1");
    c.caption = QStringLiteral("Korvane");
    c.widthTwips = 11100;
    c.heightTwips = 4740;
    // The hints name a title and a close button but no minimise or maximise, and the size is
    // fixed.
    c.flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    c.userBoxName = QStringLiteral("TxtUserName");
    c.passwordBoxName = QStringLiteral("txtPassword");
    c.boxLimit = 14;
    c.userMasked = true;
    c.labels = {QStringLiteral("User ID:"), QStringLiteral("Password:")};
    c.escapeAnywhere = false;
    c.load = EarlierLoginConfig::Load::Login1;
    c.failureTitle = LastErrorTitle;
    return c;
}
} // namespace

frmLogin1::frmLogin1(QWidget *parent) : EarlierLogin(screenConfig(), parent) {}
