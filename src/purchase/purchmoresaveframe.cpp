#include "purchmoresaveframe.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

PurchMoreSaveFrame::PurchMoreSaveFrame(QWidget *parent) : QGroupBox(QStringLiteral("More / Save "), parent)
{
    setObjectName("FrameSave");
    auto *l = new QGridLayout(this);
    TxtMore = new QLineEdit(QStringLiteral("Y"), this);
    TxtMore->setObjectName("TxtMore");
    Command3 = new QPushButton(QStringLiteral("X"), this);
    Command3->setObjectName("Command3");
    l->addWidget(new QLabel(QStringLiteral("More Entry"), this), 0, 0);
    l->addWidget(TxtMore, 0, 1);
    l->addWidget(Command3, 0, 2);
    l->addWidget(new QLabel(QStringLiteral("Prese Enter to More Entry"), this), 1, 0, 1, 3);
    l->addWidget(new QLabel(QStringLiteral("Press Escape to Save"), this), 2, 0, 1, 3);
    TxtMore->installEventFilter(this);
    connect(Command3, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void PurchMoreSaveFrame::ask()
{
    TxtMore->setText(QStringLiteral("Y"));
    show();
    raise();
    TxtMore->setFocus();
    TxtMore->selectAll();
}

bool PurchMoreSaveFrame::eventFilter(QObject *o, QEvent *e)
{
    if (o != TxtMore || e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent *>(e)->key();
    if (key == Qt::Key_Escape) {
        emit saveEscape();
        hide();
        return true;
    }
    return false;
}

void PurchMoreSaveFrame::enter()
{
    TxtMore->setText(TxtMore->text().toUpper());
    // The box hides once the answer has been handled: hiding it first would hand the focus on to
    // another field, whose leave steps would then run when the save moves the focus to the next line.
    if (TxtMore->text() == "N") {
        emit saveFinish();
        hide();
    } else if (TxtMore->text() == "Y") {
        emit saveMore();
        hide();
    }
}
