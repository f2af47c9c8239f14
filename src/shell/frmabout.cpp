/*
 * Builds a fixed-size box whose widgets are all made in the constructor, laid on one three-column
 * grid and wired there either to unload the form or to show a message. The keys go through the
 * same button clicks as the mouse, so a change to what a button does reaches both. Each time the
 * box is shown the focus goes back to OK.
 */
#include "frmabout.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QString programName = QStringLiteral("Quarn Korvane");
}

frmAbout::frmAbout(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setCaption(programName);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // A twip is 1/1440 inch, so 5730 by 3555 stands for about 3.98 by 2.47 inches before the
    // conversion to pixels.
    setFixedSize(Twips::toPixels(5730), Twips::toPixels(3555));

    picIcon = new QLabel(QStringLiteral("QK"), this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setAlignment(Qt::AlignCenter);
    picIcon->setFixedSize(40, 40);
    // The radius is half the 40 pixel side, which turns the square label into a disc.
    picIcon->setStyleSheet(
        QStringLiteral("background: #c0392b; color: white; border-radius: 20px; font: bold 12pt;"));

    lblTitle = new QLabel(programName, this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setStyleSheet(QStringLiteral("font: bold 14pt;"));
    lblVersion = new QLabel(QStringLiteral("4.000") + QString(53, QLatin1Char(' ')), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));

    auto line = [this](const char *name) {
        auto *l = new QFrame(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };
    Line1_0 = line("Line1_0");
    Line1_1 = line("Line1_1");

    lblDisclaimer = new QLabel(
        QStringLiteral("Quarn Korvane: pharmacy billing, stock and accounts for the retail and wholesale "
                       "counter."),
        this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    lblDisclaimer->setWordWrap(true);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { unload(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [] { StartSysInfo(); });

    auto *grid = new QGridLayout(this);
    grid->addWidget(picIcon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(lblTitle, 0, 1, 1, 2);
    grid->addWidget(lblVersion, 1, 1, 1, 2);
    // Row 2 holds no widget and takes the spare height, which keeps the lines, the text and the
    // buttons at the bottom.
    grid->setRowStretch(2, 1);
    grid->addWidget(Line1_0, 3, 0, 1, 3);
    grid->addWidget(Line1_1, 4, 0, 1, 3);
    // The text spans rows 5 and 6 so that the two buttons can stack beside it in column 2.
    grid->addWidget(lblDisclaimer, 5, 0, 2, 2);
    grid->addWidget(cmdOK, 5, 2);
    grid->addWidget(cmdSysInfo, 6, 2);

    // OK is the default and the cancel button: Enter on anything but another button, and Escape, press it.
    const auto enter = [this] {
        // The cast gives null both when no widget has the focus and when the focused one is not a
        // push button; OK is pressed in either case.
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        (focused ? focused : cmdOK)->click();
    };
    onKey(Qt::Key_Return, enter);
    onKey(Qt::Key_Enter, enter);
    onKey(Qt::Key_Escape, [this] { cmdOK->click(); });
}

void frmAbout::showEvent(QShowEvent *e)
{
    FormBase::showEvent(e);
    // Without this, a box shown again could still have the focus on System Info, and Enter would
    // press that instead of OK.
    cmdOK->setFocus();
}

// There is no registered system information program to start on this system.
void frmAbout::StartSysInfo()
{
    Msg::show(QStringLiteral("System Information Is Unavailable At This Time"), Msg::Buttons::Ok,
              Msg::Icon::None);
}
