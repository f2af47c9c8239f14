#include "changedateframe.h"

#include "core/dates.h"
#include "core/errors.h"
#include "platform/ui/formbase.h"
#include "platform/ui/maskedbox.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

ChangeDateFrame::ChangeDateFrame(FormBase *form, QWidget *parent)
    : QGroupBox(QStringLiteral("Change Date"), parent)
{
    setObjectName("Frame1");
    auto *g = new QGridLayout(this);
    MaskEdBox1 = new MaskedBox("##/##/####", this);
    MaskEdBox1->setObjectName("MaskEdBox1");
    Command1 = new QPushButton("X", this);
    Command1->setObjectName("Command1");
    Command1->setToolTip("Close");
    g->addWidget(new QLabel("Enter Date", this), 0, 0);
    g->addWidget(MaskEdBox1, 0, 1);
    g->addWidget(Command1, 0, 2);
    g->addWidget(new QLabel("Prese Enter to Change Date", this), 1, 0, 1, 3);
    g->addWidget(new QLabel("Prese Escape to Close", this), 2, 0, 1, 3);
    resize(260, 110);

    form->onEnter(MaskEdBox1, [this] {
        Trap::lastError(EntryErrorTitle, [this] {
            if (!Dates::isDate(MaskEdBox1->text())) return;
            emit dateChosen(MaskEdBox1->text());
            hide();
        });
    });
    MaskEdBox1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this,
            [this] { Trap::lastError(EntryErrorTitle, [this] { hide(); }); });
    hide();
}

void ChangeDateFrame::open()
{
    show();
    raise();
    MaskEdBox1->setFocus();
}

bool ChangeDateFrame::eventFilter(QObject *o, QEvent *e)
{
    if (o == MaskEdBox1 && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        hide();
        return true;
    }
    return QGroupBox::eventFilter(o, e);
}
