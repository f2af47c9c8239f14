#include "frmsplash.h"
#include "mainwindow.h"
#include "platform/ui/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Twips::toPixels(7380), Twips::toPixels(4245));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setTextFormat(Qt::RichText);
    Image1->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #8a1f14,"
                                         " stop:1 #c0392b); color: white;"));
    Image1->setText(
        QStringLiteral("<div style='font-size:26pt; font-weight:bold;'>Quarn Korvane</div>"
                       "<div style='font-size:11pt;'>Pharmacy billing, stock and accounts</div>"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
}

bool frmSplash::Form_KeyDown(QKeyEvent *e)
{
    if (e->text().isEmpty()) return FormBase::Form_KeyDown(e);
    guarded(QStringLiteral("Form_KeyPress"), [this] {
        unload();
        MainWindow::instance()->showMaximized();
    });
    return true;
}
