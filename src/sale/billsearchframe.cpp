#include "billsearchframe.h"
#include "salebillstore.h"

#include "core/dates.h"
#include "core/errors.h"
#include "platform/ui/flexgrid.h"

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
    VsSearch->setColWidth(0, 1000);
    VsSearch->setColWidth(1, 3500);
    l->addWidget(VsSearch);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel("Press Double Click for Search Bill", this));
    Command4 = new QPushButton("X", this);
    Command4->setObjectName("Command4");
    bottom->addWidget(Command4);
    l->addLayout(bottom);
    resize(330, 300);

    connect(CmdSearchFrame, &QPushButton::clicked, this,
            [this] { Trap::procedure("CmdSearchFrame_Click", [this] { hide(); }); });
    connect(Command4, &QPushButton::clicked, this, [this] { Trap::lastError(EntryErrorTitle, [this] { hide(); }); });
    connect(VsSearch, &FlexGrid::rowDoubleClicked, this, [this](int row) {
        Trap::procedure("VsSearch_DblClick", [&] {
            if (row < 1) return;
            emit billPicked(VsSearch->textMatrix(row, 0), VsSearch->textMatrix(row, 1));
        });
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
