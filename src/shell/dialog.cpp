#include "dialog.h"
#include "mainwindow.h"
#include "platform/ui/twips.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

Dialog::Dialog(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("Dialog"));
    setCaption(QStringLiteral("Quarn Korvane"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Twips::toPixels(5970), Twips::toPixels(2280));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QWidget#Dialog { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                 "stop:0 #fbe4e1, stop:1 #ffffff); }"));

    Label1 = new QLabel(QStringLiteral("Thank you for using Quarn Korvane."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setStyleSheet(QStringLiteral("font: bold 11pt;"));
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 3, 1);
    grid->addWidget(OKButton, 0, 1);
    grid->addWidget(CancelButton, 1, 1);
    grid->setColumnStretch(0, 1);

    connect(OKButton, &QPushButton::clicked, this, [this] {
        if (MainWindow *m = MainWindow::existing()) m->close();
        unload();
    });
    connect(CancelButton, &QPushButton::clicked, this, [] {
        MainWindow *m = MainWindow::instance();
        m->showMaximized();
        m->raise();
        m->activateWindow();
    });
}
