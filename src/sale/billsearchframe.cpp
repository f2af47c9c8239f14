#include "billsearchframe.h"
#include "salebillstore.h"

#include "core/dates.h"
#include "core/errors.h"
#include "platform/ui/flexgrid.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

BillSearchFrame::BillSearchFrame(QWidget *parent) : QGroupBox(QStringLiteral("Search"), parent)
{
    setObjectName("FrameSearch");
    auto *l = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    CmdSearchFrame = new QPushButton("X", this);
    CmdSearchFrame->setObjectName("CmdSearchFrame");
    CmdSearchFrame->setToolTip("Close");
    top->addStretch();
    top->addWidget(CmdSearchFrame);
    l->addLayout(top);
    VsSearch = new FlexGrid(this);
    VsSearch->setObjectName("VsSearch");
    VsSearch->setCols(2);
    VsSearch->setHeadings({"Bill Date", "Bill No"});
    // The date whole; the number takes the rest of the frame.
    VsSearch->setColWidth(0, 1300);
    VsSearch->setColWidth(1, 2900);
    l->addWidget(VsSearch);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel("Press Double Click for Search Bill", this));
    Command4 = new QPushButton("X", this);
    Command4->setObjectName("Command4");
    bottom->addWidget(Command4);
    l->addLayout(bottom);
    resize(330, 300);

    connect(CmdSearchFrame, &QPushButton::clicked, this,
            [this] { Trap::procedure("CmdSearchFrame_Click", [this] { emit closeAsked(); }); });
    connect(Command4, &QPushButton::clicked, this,
            [this] { Trap::lastError(EntryErrorTitle, [this] { emit closeAsked(); }); });
    auto pick = [this](int row) {
        Trap::procedure("VsSearch_DblClick", [&] {
            if (row < 1) return;
            emit billPicked(VsSearch->textMatrix(row, 0), VsSearch->textMatrix(row, 1));
        });
    };
    connect(VsSearch, &FlexGrid::rowDoubleClicked, this, pick);
    connect(VsSearch, &FlexGrid::rowEntered, this, pick);
    connect(VsSearch, &FlexGrid::keyDown, this, [this](int key, Qt::KeyboardModifiers, int) {
        if (key == Qt::Key_Escape) emit closeAsked();
    });
}

bool BillSearchFrame::fill(const SaleBillStore &store, const QString &entryType)
{
    const auto bills = store.bills(entryType);
    if (bills.isEmpty()) return false;
    VsSearch->clearRows();
    for (const auto &[dt, no] : bills) VsSearch->addItem({Dates::showIso(dt), no});
    return true;
}

void BillSearchFrame::takeFocus()
{
    QWidget *from = QApplication::focusWidget();
    if (from && !isAncestorOf(from)) cameFrom = from;
    const int last = VsSearch->rows() - 1;
    VsSearch->setFocus();
    VsSearch->setHighlightRow(last);
    if (last >= 1) VsSearch->scrollToItem(VsSearch->item(last - 1, 0));
}

void BillSearchFrame::closeList()
{
    if (cameFrom && cameFrom->isEnabled() && cameFrom->isVisible() &&
        isAncestorOf(QApplication::focusWidget()))
        cameFrom->setFocus();
    hide();
}
