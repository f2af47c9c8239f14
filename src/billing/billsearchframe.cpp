#include "billsearchframe.h"
#include "billlinesgrid.h"

#include "core/dates.h"
#include "core/errors.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

BillSearchFrame::BillSearchFrame(BillBook book, Look look, QWidget *parent)
    : QGroupBox(QStringLiteral("Search"), parent), book(std::move(book)), look(std::move(look))
{
    setObjectName("FrameSearch");
    auto *l = new QVBoxLayout(this);
    if (this->look.closeAtTop) {
        auto *top = new QHBoxLayout;
        CmdSearchFrame = new QPushButton("X", this);
        CmdSearchFrame->setObjectName("CmdSearchFrame");
        CmdSearchFrame->setToolTip("Close");
        top->addStretch();
        top->addWidget(CmdSearchFrame);
        l->addLayout(top);
        connect(CmdSearchFrame, &QPushButton::clicked, this,
                [this] { Trap::procedure("CmdSearchFrame_Click", [this] { emit closeAsked(); }); });
    }
    VsSearch = new FlexGrid(this);
    VsSearch->setObjectName("VsSearch");
    const bool withParty = this->book.plan().partyInKey;
    VsSearch->setCols(withParty ? 3 : 2);
    VsSearch->setHeadings(withParty ? QStringList{"Bill Date", "Bill No", "Party"}
                                    : QStringList{"Bill Date", "Bill No"});
    // The date whole; the number (and party) take the rest of the frame.
    const QList<int> widths = withParty ? QList<int>{1000, 1500, 3800} : QList<int>{1300, 2900};
    for (int c = 0; c < widths.size(); ++c) {
        VsSearch->setColWidth(c, widths[c]);
        VsSearch->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
    l->addWidget(VsSearch);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(this->look.hint, this));
    Command4 = new QPushButton("X", this);
    Command4->setObjectName("Command4");
    bottom->addWidget(Command4);
    l->addLayout(bottom);
    resize(330, 300);

    connect(Command4, &QPushButton::clicked, this,
            [this] { Trap::lastError(EntryErrorTitle, [this] { emit closeAsked(); }); });
    auto pick = [this](int row) {
        Trap::procedure("VsSearch_DblClick", [&] {
            if (row < 1 || row > found.size()) return;
            emit billPicked(found[row - 1]);
        });
    };
    connect(VsSearch, &FlexGrid::rowDoubleClicked, this, pick);
    connect(VsSearch, &FlexGrid::rowEntered, this, pick);
    connect(VsSearch, &FlexGrid::keyDown, this, [this](int key, Qt::KeyboardModifiers, int) {
        if (key == Qt::Key_Escape) emit closeAsked();
    });
    hide();
}

bool BillSearchFrame::open(const QString &kind, const QString &caption)
{
    show();
    raise();
    if (!fill(kind)) {
        Msg::info("Nothing to search. No bill found.", caption);
        hide();
        return false;
    }
    takeFocus();
    return true;
}

bool BillSearchFrame::fill(const QString &kind)
{
    // Years of bills: the newest first, a page at a time as the operator moves down the list (Ctrl+End
    // lists them all), so every bill can still be reached while the list opens at once.
    found.clear();
    const bool withParty = book.plan().partyInKey;
    VsSearch->fillPaged(
        [this, kind, withParty](int offset, int count) {
            const QList<BillKey> page = book.bills(kind, look.order, count, offset);
            found += page;
            QList<QStringList> lines;
            lines.reserve(page.size());
            for (const BillKey &b : page)
                lines.append(withParty ? QStringList{Dates::show(b.dt), b.docNo, b.party}
                                       : QStringList{Dates::show(b.dt), b.docNo});
            return lines;
        },
        PageSize);
    if (found.isEmpty()) return false;
    BillLinesGrid::fitColumns(VsSearch);
    return true;
}

void BillSearchFrame::takeFocus()
{
    QWidget *from = QApplication::focusWidget();
    if (from && !isAncestorOf(from)) cameFrom = from;
    // The newest bill heads the list.
    const int row = 1;
    VsSearch->setFocus();
    VsSearch->setHighlightRow(row);
    if (VsSearch->rows() > 1) VsSearch->scrollToItem(VsSearch->item(row - 1, 0));
}

void BillSearchFrame::closeList()
{
    if (cameFrom && cameFrom->isEnabled() && cameFrom->isVisible() &&
        isAncestorOf(QApplication::focusWidget()))
        cameFrom->setFocus();
    hide();
}

BillKey BillSearchFrame::billAt(int row) const
{
    return row >= 1 && row <= found.size() ? found[row - 1] : BillKey{};
}
