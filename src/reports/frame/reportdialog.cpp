/*
 * Builds the window the report dialogs share from a Look: the date boxes, an empty layout for the
 * deriving screen's own controls, and the OK and Cancel buttons. OK runs the screen's
 * Command1_Click, which can call periodEntered or asOnEntered before it reads fromDate and toDate.
 * look.dates decides which boxes exist, so Text1 and Text2 may stay null and the code that reads
 * them has to allow for it.
 */
#include "reportdialog.h"

#include "core/dates.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
QPushButton *button(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    QFont f = b->font();
    f.setPointSize(12);
    f.setBold(true);
    b->setFont(f);
    b->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 255);"));
    b->setMinimumHeight(30);
    return b;
}

MaskedBox *dateBox(const QString &objectName, bool today, QWidget *parent)
{
    auto *box = new MaskedBox(QStringLiteral("##/##/####"), parent);
    box->setObjectName(objectName);
    box->setMaxLength(10);
    if (today) box->setText(Dates::today());
    return box;
}
} // namespace

QLabel *ReportDialog::whiteCaption(const QString &text, const QString &objectName, QWidget *parent,
                                   double points)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(objectName);
    QFont f = l->font();
    f.setPointSizeF(points);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return l;
}

ReportDialog::ReportDialog(const Look &look, QWidget *parent) : FormBase(parent)
{
    setObjectName(look.objectName);
    setCaption(look.caption);
    // The dark background is tied to the object name, so it colours this window and not the
    // controls inside it.
    setStyleSheet(QStringLiteral("QWidget#%1 { background-color: rgb(64, 64, 64); } QRadioButton, QCheckBox "
                                 "{ color: white; font-weight: bold; }")
                      .arg(look.objectName));
    // A custom QWidget subclass needs this attribute before Qt paints its style sheet background.
    setAttribute(Qt::WA_StyledBackground, true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Fifteen twips make one pixel: the default 6120 by 4000 becomes 408 by 266, the fraction
    // being dropped.
    setMinimumSize(look.widthTwips / 15, look.heightTwips / 15);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(40, 30, 40, 20);
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(12);
    if (look.dates == DateBoxes::Period) {
        Label1 = whiteCaption(look.fromLabel, QStringLiteral("Label1"), this);
        Text1 = dateBox(QStringLiteral("Text1"), look.presetToday, this);
        grid->addWidget(Label1, 0, 0);
        grid->addWidget(Text1, 0, 1);
    }
    // An as-on dialog gets only this pair, so its single date sits in Text2 and is read by toDate.
    if (look.dates != DateBoxes::None) {
        Label2 = whiteCaption(look.toLabel, QStringLiteral("Label2"), this);
        Text2 = dateBox(QStringLiteral("Text2"), look.presetToday, this);
        grid->addWidget(Label2, 1, 0);
        grid->addWidget(Text2, 1, 1);
    }
    outer->addLayout(grid);
    extraArea = new QVBoxLayout;
    outer->addLayout(extraArea);
    outer->addStretch(1);

    Command1 = button(QStringLiteral("&OK"), QStringLiteral("Command1"), this);
    Command2 = button(QStringLiteral("&Cancel"), QStringLiteral("Command2"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    outer->addLayout(buttons);

    // The lambda makes the virtual call at the click, when the deriving screen is fully built;
    // during this constructor the function is still pure virtual.
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    if (look.okIsDefault) {
        Command1->setDefault(true);
        // The casts give both boxes one pointer type for the list; a box this dialog lacks is null
        // and is skipped.
        for (QWidget *box : {static_cast<QWidget *>(Text1), static_cast<QWidget *>(Text2)})
            if (box) onEnter(box, [this] { Command1_Click(); });
    }
}

QDate ReportDialog::fromDate() const
{
    return Text1 ? ::Dates::parseTyped(Text1->text()) : QDate();
}

QDate ReportDialog::toDate() const
{
    return Text2 ? ::Dates::parseTyped(Text2->text()) : QDate();
}

bool ReportDialog::periodEntered(const QString &message)
{
    // Without Text1 the from date is invalid, so only a Period dialog can pass; asOnEntered fits
    // the as-on dialog.
    if (fromDate().isValid() && toDate().isValid()) return true;
    Msg::info(message, caption());
    return false;
}

bool ReportDialog::asOnEntered(const QString &message)
{
    if (toDate().isValid()) return true;
    Msg::info(message, caption());
    return false;
}
