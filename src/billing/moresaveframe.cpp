#include "moresaveframe.h"

#include "core/errors.h"
#include "platform/ui/formbase.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

MoreSaveFrame::MoreSaveFrame(FormBase *form, QWidget *parent)
    : QGroupBox(QStringLiteral("More / Save "), parent)
{
    setObjectName("FrameSave");
    auto *g = new QGridLayout(this);
    TxtMore = new QLineEdit("Y", this);
    TxtMore->setObjectName("TxtMore");
    TxtMore->setMaxLength(1);
    TxtMore->setMaximumWidth(40);
    Command3 = new QPushButton("X", this);
    Command3->setObjectName("Command3");
    Command3->setToolTip("Close");
    Command3->setFocusPolicy(Qt::NoFocus);
    g->addWidget(new QLabel("More Entry", this), 0, 0);
    g->addWidget(TxtMore, 0, 1);
    g->addWidget(Command3, 0, 2, Qt::AlignRight);
    g->addWidget(new QLabel("Prese Enter to More Entry", this), 1, 0, 1, 3);
    g->addWidget(new QLabel("Press Escape to Save", this), 2, 0, 1, 3);
    resize(260, 110);

    form->onEnter(TxtMore, [this] {
        Trap::lastError(EntryErrorTitle, [this] {
            TxtMore->setText(TxtMore->text().toUpper());
            if (TxtMore->text() == "N")
                answer(Answer::Finish);
            else if (TxtMore->text() == "Y")
                answer(Answer::More);
        });
    });
    TxtMore->installEventFilter(this);
    connect(Command3, &QPushButton::clicked, this,
            [this] { Trap::lastError(EntryErrorTitle, [this] { Command3_Click(); }); });
    hide();
}

void MoreSaveFrame::ask(QWidget *lineBox)
{
    askedOver.reset();
    closedOver.reset();
    showAsking(lineBox);
}

void MoreSaveFrame::ask(QWidget *lineBox, const QStringList &line, Asked how)
{
    if (how == Asked::Left && closedOver == line) return;
    closedOver.reset();
    askedOver = line;
    showAsking(lineBox);
}

void MoreSaveFrame::withdraw()
{
    askedOver.reset();
    closedOver.reset();
    if (isHidden()) return;
    if (isAncestorOf(QApplication::focusWidget())) window()->setFocus();
    hide();
}

void MoreSaveFrame::showAsking(QWidget *lineBox)
{
    QWidget *focused = QApplication::focusWidget();
    cameFrom = lineBox ? lineBox : (focused && !isAncestorOf(focused) ? focused : nullptr);
    show();
    raise();
    TxtMore->setText("Y");
    TxtMore->setFocus();
    TxtMore->selectAll();
}

void MoreSaveFrame::answer(Answer a)
{
    askedOver.reset();
    closedOver.reset();
    emit answered(a);
    // Hiding hands the focus on in tab order unless the save already put it elsewhere.
    hide();
}

void MoreSaveFrame::Command3_Click()
{
    // Hiding the box alone would hand the focus on in tab order, to a box of the bill's head (its type,
    // its date), where the next keys would change the bill without a word. The line's box takes it back
    // first, so the operator carries on where the line stood.
    closedOver = askedOver;
    askedOver.reset();
    if (cameFrom && cameFrom->isEnabled() && cameFrom->isVisible() &&
        isAncestorOf(QApplication::focusWidget()))
        cameFrom->setFocus();
    hide();
}

bool MoreSaveFrame::eventFilter(QObject *o, QEvent *e)
{
    if (o == TxtMore && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        Trap::lastError(EntryErrorTitle, [this] { answer(Answer::Escape); });
        return true;
    }
    return QGroupBox::eventFilter(o, e);
}
