#include "frmconvert.h"
#include "core/englishwords.h"

#include "core/errors.h"
#include "platform/ui/boxtext.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FrmConvert::FrmConvert(QWidget *parent) : FormBase(parent)
{
    setObjectName("FrmConvert");
    setCaption("Form1");
    resize(4680 / 15, 2880 / 15);
    Label1 = new QLabel("Value", this);
    Label1->setObjectName("Label1");
    txtValue = new QLineEdit(this);
    txtValue->setObjectName("txtValue");
    BoxText::limit(txtValue, 18);
    cmdGo = new QPushButton("Go", this);
    cmdGo->setObjectName("cmdGo");
    cmdGo->setDefault(true);
    lblWords = new QLabel(this);
    lblWords->setObjectName("lblWords");
    lblWords->setWordWrap(true);
    lblMoney = new QLabel(this);
    lblMoney->setObjectName("lblMoney");
    lblMoney->setWordWrap(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(txtValue, 0, 1);
    grid->addWidget(cmdGo, 1, 1);
    grid->addWidget(lblWords, 2, 0, 1, 2);
    grid->addWidget(lblMoney, 3, 0, 1, 2);

    connect(cmdGo, &QPushButton::clicked, this, [this] { cmdGo_Click(); });
    onEnter(txtValue, [this] { cmdGo_Click(); });
}

// An amount the money type cannot hold leaves both labels as they were, without a message.
void FrmConvert::cmdGo_Click()
{
    Trap::silent([this] {
        const auto whole = EnglishWords::wholeAmount(txtValue->text());
        if (!whole) return;
        lblWords->setText(EnglishWords::WordsOfNumber(*whole));
        lblMoney->setText(EnglishWords::WordsOfMoney(double(*whole)));
    });
}
