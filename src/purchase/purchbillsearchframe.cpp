/*
 * Lists the saved bills of one kind in a three-column grid and hands the picked one on through
 * billPicked. search fills `found` first and then the grid from it in the same order, so grid row
 * n shows found[n - 1] below the heading row; picking and billAt both rest on that match. The
 * frame starts hidden, and hides again on X, on Escape or when a search finds nothing.
 */
#include "purchbillsearchframe.h"
#include "purchbilllinesgrid.h"

#include "core/dates.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/msgbox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PurchBillSearchFrame::PurchBillSearchFrame(LineTablePlan spec, QWidget *parent)
    : QGroupBox(QStringLiteral("Search"), parent), finder(std::move(spec))
{
    setObjectName("FrameSearch");
    auto *l = new QVBoxLayout(this);
    Command4 = new QPushButton(QStringLiteral("X"), this);
    Command4->setObjectName("Command4");
    VsSearch = new FlexGrid(this);
    VsSearch->setObjectName("VsSearch");
    l->addWidget(Command4, 0, Qt::AlignRight);
    l->addWidget(VsSearch);
    l->addWidget(new QLabel(QStringLiteral("Double Click for Search Bill"), this));
    connect(Command4, &QPushButton::clicked, this, &QWidget::hide);
    // A bill is picked by a double click or, from the keyboard, by Enter on the highlighted row.
    const auto pick = [this](int row) {
        // With three bills, rows 1 to 3 pick found[0] to found[2]; the heading row 0 and rows past
        // the end pick nothing.
        if (row >= 1 && row <= found.size()) emit billPicked(found[row - 1]);
    };
    connect(VsSearch, &FlexGrid::rowDoubleClicked, this, pick);
    connect(VsSearch, &FlexGrid::rowEntered, this, pick);
    VsSearch->installEventFilter(this);
    hide();
}

bool PurchBillSearchFrame::eventFilter(QObject *o, QEvent *e)
{
    if (o == VsSearch && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        hide();
        return true;
    }
    return QGroupBox::eventFilter(o, e);
}

bool PurchBillSearchFrame::search(const QString &kind, const QString &caption)
{
    show();
    raise();
    found = finder.bills(kind);
    if (found.isEmpty()) {
        Msg::info(QStringLiteral("Nothing to search. No bill found."), caption);
        hide();
        return false;
    }
    VsSearch->setCols(3);
    VsSearch->setRows(1);
    VsSearch->setHeadings({"Bill Date", "Bill No", "Party"});
    VsSearch->setColWidth(0, 1000);
    VsSearch->setColWidth(1, 1500);
    VsSearch->setColWidth(2, 3800);
    VsSearch->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    VsSearch->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    for (const BillKey &b : found) VsSearch->addItem({Dates::show(b.dt), b.docNo, b.party});
    // Comes after the rows are in, because cells count towards the width as well as headings; the
    // widths set above are the least each column gets.
    PurchBillLinesGrid::fitColumns(VsSearch);
    // The list takes the keys at once: arrows move, Enter picks, Escape closes.
    VsSearch->setFocus();
    // An empty result has returned above, so row 1 exists here.
    VsSearch->setHighlightRow(1);
    return true;
}

BillKey PurchBillSearchFrame::billAt(int row) const
{
    return row >= 1 && row <= found.size() ? found[row - 1] : BillKey{};
}
