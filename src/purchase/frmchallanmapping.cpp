/*
 * Lists the challans of one party within a period, lets the operator tick those a bill covers, and
 * passes the ticked ones with the bill's number and date to ChallanMapping::convert. Enter leads
 * from box to box down to the bill number, where Enter or leaving the box fills the grid through
 * ChallanRefresh. Ticks live only in the grid and a refill drops them, so they are made after the
 * number is typed. Saving reads the boxes and the ticks afresh, checks them all, and only then
 * converts.
 */
#include "frmchallanmapping.h"

#include "challanmapping.h"

#include "core/apperror.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/sql.h"
#include "platform/ui/boxtext.h"
#include "platform/ui/datalist.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/leavewatcher.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"
#include "platform/ui/twips.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QString Caption = QStringLiteral("Challan Mapping");
const char *Suppliers = "SELECT emp_id FROM party ORDER BY emp_id";

// Turns a period box into a date for the challan query. An unreadable date throws, so the query
// never runs with an invalid one; cmdok_Click parses the boxes itself instead, because it answers
// with its own message.
QDate periodDate(const MaskedBox *box)
{
    const QDate d = Dates::parseTyped(box->text());
    if (!d.isValid()) throw AppError(13, QStringLiteral("Type mismatch"));
    return d;
}
} // namespace

frmChallanMapping::frmChallanMapping(QWidget *parent) : FormBase(parent)
{
    setObjectName("frmChallanMapping");
    setCaption(Caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    TxtDtFrom = new MaskedBox("##/##/####", this);
    TxtDtFrom->setObjectName("TxtDtFrom");
    TxtDtTo = new MaskedBox("##/##/####", this);
    TxtDtTo->setObjectName("TxtDtTo");
    Dc1Party = new DataList(this);
    Dc1Party->setObjectName("Dc1Party");
    // Sizes passed to Twips::toPixels are in twips, 1440 to the inch.
    Dc1Party->setMinimumHeight(Twips::toPixels(1500));
    TxtDoc_dt = new MaskedBox("##/##/####", this);
    TxtDoc_dt->setObjectName("TxtDoc_dt");
    TxtDoc_no = new QLineEdit(this);
    TxtDoc_no->setObjectName("TxtDoc_no");
    // This limit is separate from ChallanMapping::BillNoWidth, which cmdok_Click checks before
    // saving; changing one does not change the other.
    BoxText::limit(TxtDoc_no, 40);
    VsGrid = new FlexGrid(this);
    VsGrid->setObjectName("VsGrid");
    VsGrid->setMinimumSize(Twips::toPixels(6000), Twips::toPixels(3000));
    // Without this policy Qt does not emit customContextMenuRequested, and the mark menu connected
    // below would never open.
    VsGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    cmdok = new QPushButton("&Save", this);
    cmdok->setObjectName("cmdok");
    Cmdcancel = new QPushButton("&Cancel", this);
    Cmdcancel->setObjectName("Cmdcancel");
    mnuoption = new QMenu("MarkOption", this);
    mnuoption->setObjectName("mnuoption");
    MnuMa = mnuoption->addAction("Mark All");
    MnuMa->setObjectName("MnuMa");
    Mnuua = mnuoption->addAction("Un Mark All");
    Mnuua->setObjectName("Mnuua");

    auto *form = new QGridLayout;
    form->addWidget(new QLabel("Period:", this), 0, 0);
    auto *period = new QHBoxLayout;
    period->addWidget(TxtDtFrom);
    period->addWidget(TxtDtTo);
    period->addStretch();
    form->addLayout(period, 0, 1);
    form->addWidget(new QLabel("Party:", this), 1, 0, Qt::AlignTop);
    form->addWidget(Dc1Party, 1, 1);
    form->addWidget(new QLabel("Bill Date:", this), 2, 0);
    form->addWidget(TxtDoc_dt, 2, 1, Qt::AlignLeft);
    form->addWidget(new QLabel("Bill No.:", this), 3, 0);
    form->addWidget(TxtDoc_no, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdok);
    buttons->addWidget(Cmdcancel);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(VsGrid, 1);
    v->addLayout(buttons);

    onEnter(TxtDtFrom, [this] { Trap::procedure("TxtDtFrom_KeyPress", [this] { TxtDtTo->setFocus(); }); });
    onEnter(TxtDtTo, [this] { Trap::procedure("TxtDtTo_KeyPress", [this] { Dc1Party->setFocus(); }); });
    onEnter(Dc1Party, [this] { Trap::procedure("Dc1Party_KeyPress", [this] { TxtDoc_dt->setFocus(); }); });
    onEnter(TxtDoc_dt, [this] { Trap::procedure("TxtDoc_dt_KeyPress", [this] { TxtDoc_no->setFocus(); }); });
    onEnter(TxtDoc_no, [this] { Trap::procedure("TxtDoc_no_KeyPress", [this] { ChallanRefresh(); }); });
    // Leaving the box by mouse or Tab must fill the grid just as Enter does, since the operator
    // may go straight to the challans.
    LeaveWatcher::watch(TxtDoc_no, "TxtDoc_no_LostFocus", [this] { ChallanRefresh(); });
    connect(cmdok, &QPushButton::clicked, this,
            [this] { Trap::procedure("cmdok_Click", [this] { cmdok_Click(); }); });
    connect(Cmdcancel, &QPushButton::clicked, this, [this] { unload(); });
    connect(MnuMa, &QAction::triggered, this, [this] { MnuMa_Click(); });
    connect(Mnuua, &QAction::triggered, this, [this] { Mnuua_Click(); });
    // The position arrives relative to the grid's viewport, so it is mapped from there to the
    // screen; mapping from the form would open the menu in the wrong place.
    connect(VsGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { mnuoption->popup(VsGrid->viewport()->mapToGlobal(at)); });
}

void frmChallanMapping::registerScreen()
{
    Screens::add("frmChallanMapping", [](const OpenArgs &) { instance()->showForm(); });
}

// The party list is read here and not in ChallanRefresh, so a refill of the grid leaves the chosen
// party alone.
void frmChallanMapping::Form_Load()
{
    Trap::procedure("Form_Load",
                    [this] { Dc1Party->setRowSource(Sql::exec(Suppliers), "emp_id", "emp_id"); });
}

void frmChallanMapping::ChallanRefresh()
{
    // Both dates are parsed and the query is made before the grid is touched: a bad date throws
    // here and the rows already shown stay as they are.
    QSqlQuery q = ChallanMapping::lines(Dc1Party->boundText(), periodDate(TxtDtFrom), periodDate(TxtDtTo));
    // Cutting the grid to one row leaves just the heading row, which is why a count of 1 below
    // means that nothing was found.
    VsGrid->setRows(1);
    VsGrid->setCols(3);
    VsGrid->setHeadings({"Mark", "Ch No", "Ch Date"});
    VsGrid->setColWidth(ColMark, 2000);
    VsGrid->setColWidth(ColChNo, 2000);
    VsGrid->setColWidth(ColChDate, 1600);
    VsGrid->setColCheckable(ColMark, true);
    // The empty first cell is the one that carries the tick. The date is written as text here and
    // parsed back by cmdok_Click, so the format shown must stay one that Dates::parseTyped can
    // read.
    while (q.next())
        VsGrid->addItem({QString(), q.value("doc_no").toString(), Dates::showIso(q.value("dt").toString())});
    if (VsGrid->rows() == 1) Msg::info("No challan found.", Caption);
}

// Each check ends the save with a message and leaves boxes and ticks as they are; nothing is
// written before convert is called.
void frmChallanMapping::cmdok_Click()
{
    const QDate billDate = Dates::parseTyped(TxtDoc_dt->text());
    const QDate from = Dates::parseTyped(TxtDtFrom->text());
    const QDate to = Dates::parseTyped(TxtDtTo->text());
    const QString party = Dc1Party->boundText();
    const QString billNo = TxtDoc_no->text();
    // A bill number made of blanks alone counts as missing.
    if (!billDate.isValid() || billNo.trimmed().isEmpty() || party.isEmpty() || !from.isValid() ||
        !to.isValid()) {
        Msg::info("Please enter proper values.", Caption);
        return;
    }
    QList<ChallanMapping::Challan> ticked;
    // Row 0 is the heading, so challans start at row 1. A challan is passed on by its number and
    // date together.
    for (int r = 1; r < VsGrid->rows(); ++r)
        if (VsGrid->cellChecked(r, ColMark))
            ticked.append(
                {VsGrid->textMatrix(r, ColChNo), Dates::parseTyped(VsGrid->textMatrix(r, ColChDate))});
    if (ticked.isEmpty()) {
        Msg::info("Select challan.", Caption);
        return;
    }
    // Numbers the lines cannot hold are refused before anything is written, never cut.
    if (billNo.size() > ChallanMapping::BillNoWidth) {
        Msg::info(QStringLiteral("The bill number can hold at most %1 characters.")
                      .arg(ChallanMapping::BillNoWidth),
                  Caption);
        return;
    }
    // One challan number that is too long stops the whole save, so the other ticked challans are
    // not converted without it.
    for (const ChallanMapping::Challan &c : ticked)
        if (c.number.size() > ChallanMapping::ChallanNoWidth) {
            Msg::info(
                QStringLiteral("Challan No. %1 is longer than the %2 characters a challan number can keep.")
                    .arg(c.number)
                    .arg(ChallanMapping::ChallanNoWidth),
                Caption);
            return;
        }
    ChallanMapping::convert(party, from, to, ticked, billNo, billDate);
    // The grid is read again so that it shows the state after the conversion. If no challan is
    // left for the period, "No challan found." appears before "Done.".
    ChallanRefresh();
    Msg::info("Done.", Caption);
}

// Only sets the ticks; nothing is stored until the operator saves.
void frmChallanMapping::MnuMa_Click()
{
    for (int r = 1; r < VsGrid->rows(); ++r)
        VsGrid->setCellChecked(r, ColMark, true);
}

void frmChallanMapping::Mnuua_Click()
{
    for (int r = 1; r < VsGrid->rows(); ++r)
        VsGrid->setCellChecked(r, ColMark, false);
}
