#include "printdialoglook.h"

#include "platform/ui/maskedbox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace PrintDialogLook
{

void apply(QWidget *dialog, int widthTwips, int heightTwips)
{
    dialog->setStyleSheet(QStringLiteral("FormBase, QWidget#%1 { background-color: rgb(64, 64, 64); }")
                              .arg(dialog->objectName()));
    dialog->setAttribute(Qt::WA_StyledBackground, true);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->setFixedSize(widthTwips / 15, heightTwips / 15);
}

QLabel *caption(const QString &text, QWidget *parent, double points)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPointSizeF(points);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return l;
}

QPushButton *button(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    QFont f = b->font();
    f.setPointSize(12);
    f.setBold(true);
    b->setFont(f);
    b->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 255);"));
    b->setMinimumHeight(675 / 15);
    return b;
}

BillNoDate billNoDate(QWidget *dialog)
{
    apply(dialog, 6120, 5085);
    BillNoDate c;
    c.Label1 = caption("Enter Bill No. ", dialog, 12);
    c.Label1->setObjectName("Label1");
    c.Text1 = new QLineEdit(dialog);
    c.Text1->setObjectName("Text1");
    c.Label2 = caption("Enter Bill Date", dialog, 12);
    c.Label2->setObjectName("Label2");
    c.MaskEdBox2 = new MaskedBox("##/##/####", dialog);
    c.MaskEdBox2->setObjectName("MaskEdBox2");
    c.MaskEdBox2->setMaxLength(10);
    c.Command1 = button("&OK", "Command1", dialog);
    c.Command2 = button("&Cancel", "Command2", dialog);

    auto *grid = new QGridLayout(dialog);
    grid->setContentsMargins(1320 / 15, 1560 / 15, 60, 40);
    grid->setVerticalSpacing(12);
    grid->addWidget(c.Label1, 0, 0);
    grid->addWidget(c.Text1, 0, 1);
    grid->addWidget(c.Label2, 1, 0);
    grid->addWidget(c.MaskEdBox2, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(c.Command1);
    buttons->addWidget(c.Command2);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    return c;
}

} // namespace PrintDialogLook
