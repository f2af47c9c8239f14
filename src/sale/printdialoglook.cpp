#include "printdialoglook.h"

#include <QLabel>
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

} // namespace PrintDialogLook
