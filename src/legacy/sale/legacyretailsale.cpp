/*
 * Runs a retail counter sale screen whose labels, boxes, keys and order of entry are set by a
 * LegacySaleVariant. The constructor makes the boxes, then the frames, then binds keys and field
 * checks to them; Form_Load later reads the setup and fills the lists. A bill starts in
 * cmdadd_Click, Enter walks its fields, and checks run as boxes are left. NewBill, SaleUnit,
 * inBoxes and MdlKorvane::EditMode carry the state between these steps. LeaveWatcher::Hold keeps
 * the leave checks quiet while the code itself moves the focus or empties boxes.
 */
#include "legacyretailsale.h"

#include "billing/billchangeframe.h"
#include "billing/billlinesgrid.h"
#include "billing/discountcheck.h"
#include "billing/billsearchframe.h"
#include "billing/buyerdoctorlistframe.h"
#include "billing/changedateframe.h"
#include "billing/demandbook.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "core/sql.h"
#include "platform/ui/boxtext.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/datalist.h"
#include "platform/ui/leavewatcher.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/screens.h"
#include "platform/ui/twips.h"
#include "billing/buyerdoctorbook.h"
#include "billing/salestock.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <tuple>

namespace
{

const char *const ChoiceSql = R"(SELECT Choice FROM Setup WHERE Code = :code)";
const char *const TermsSql = R"(SELECT Line1, Line2, Line3 FROM compmaster LIMIT 1)";
// Yields 1 or 0, and EXISTS can stop at the first retail line it finds, so the question stays
// cheap on a long sale table.
const char *const AnyRetailLineSql = R"(SELECT EXISTS (SELECT 1 FROM sale WHERE SaleKind = 'Retail'))";

// A setup choice; "N" when the shop never set it.
QString choice(const char *code)
{
    // A missing row, a null and an empty text all read as "N", so a caller can compare the answer
    // without testing for blanks first.
    QSqlQuery q = Sql::exec(ChoiceSql, {{":code", QString::fromLatin1(code)}});
    return q.next() && !q.value(0).toString().isEmpty() ? q.value(0).toString() : QStringLiteral("N");
}

QString cell(const QSqlRecord &r, const char *column)
{
    return BillLinesGrid::text(r, column);
}

} // namespace

namespace
{
// What the variant's screen runs on: its names, the retail book, and its lines grid of fifteen columns,
// the line's key hidden in column 13, totals on a yellow row.
BillScreenConfig configOf(const LegacySaleVariant &v)
{
    BillScreenConfig c;
    c.objectName = v.objectName;
    c.caption = v.caption;
    c.plan = BillPlan::retailSale();
    c.search = {QStringLiteral("Press Double Click for Search Bill"), false};
    c.change = {QStringLiteral("Edit Bill No , Date or Party Name"), BillChangeFrame::Look::PartyBox::Text,
                12};
    BillLinesGrid::Design &design = c.grid;
    // The order here is a contract: keyColumn, totalColumns and the double click on a line (which
    // reads column 3) address these columns by position, counted from 0. A column put in or moved
    // means changing those numbers too.
    const QList<std::tuple<QString, int, const char *>> columns{
        {"Bill Date", 900, "dt"},
        {"Bill No.", 700, "doc_no"},
        {"Party Name", 1200, "emp_id"},
        {"item Name", v.itemWidthTwips, "ItemDesc"},
        {"Batch No.", 1000, "batch_no"},
        {"Expiry Date", 1000, "expiry_dt"},
        {"Qty.", 900, "qty"},
        {"Free Qty", 900, "deal"},
        {"MRP", 900, "MRP"},
        {"Rate", 900, "rate"},
        {"Amount", 1000, "amt"},
        {v.taxLabel, 900, "vat_per"},
        {v.taxAmtLabel == "Tax Amt." ? "Tax Amount" : v.taxAmtLabel, 1000, "vat_amt"},
        {"AutoNo", 0, "AutoNo"},
        {"Net Amount", 1000, "net_amt"}};
    for (const auto &[heading, twips, column] : columns) {
        BillLinesGrid::Column col;
        col.heading = heading;
        col.twips = twips;
        const QString name = QString::fromLatin1(column);
        // The name is captured by value because the grid calls this long after the loop and its
        // list have gone.
        col.cell = [name](const QSqlRecord &r) {
            const QVariant value = r.value(name);
            if (name == "dt" || name == "expiry_dt")
                return value.isNull() ? QString() : Dates::showIso(value.toString());
            // A line's tax as the bill prints it, to the paisa, so the total row under it is the bill's
            // tax as the counter's box and the print give it.
            if (name == "vat_amt") return BillLinesGrid::amount(r, "vat_amt");
            return BillLinesGrid::text(r, name.toLatin1().constData());
        };
        design.columns << col;
    }
    // Counted from 0, 13 is AutoNo, whose width of 0 keeps it out of sight. The totals below fall
    // on 10 Amount, 12 tax amount, 14 Net Amount and 6 Qty.
    design.keyColumn = 13;
    design.totalColumns = {10, 12, 14, 6};
    design.totalPattern = QStringLiteral("##,###,###.##");
    return c;
}
} // namespace

// The base class is built before the member v exists, so configOf is given the constructor's own
// argument and not v.
LegacyRetailSale::LegacyRetailSale(const LegacySaleVariant &variant, QWidget *parent)
    : BillScreen(configOf(variant), parent), v(variant), store(variant)
{
    // The order matters: buildFrames moves TxtSaltName, which build makes, and wire connects to
    // the frames and the salt list, which buildFrames makes.
    build();
    buildFrames();
    buildKeys();
    wire();
}

void LegacyRetailSale::build()
{
    resize(1300, 700);
    auto *root = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    root->addLayout(grid);
    // Boxes and pickers start disabled, so nothing can be typed until FieldsOn opens the line.
    auto lineBox = [this](const QString &name) {
        auto *b = new QLineEdit(this);
        b->setObjectName(name);
        b->setEnabled(false);
        return b;
    };
    auto picker = [this](const QString &name) {
        auto *c = new DataCombo(this);
        c->setObjectName(name);
        c->setEnabled(false);
        return c;
    };
    txtdoc_no = lineBox("txtdoc_no");
    BoxText::limit(txtdoc_no, 12);
    Txtdt = lineBox("Txtdt");
    List1 = new QComboBox(this);
    List1->setObjectName("List1");
    List1->setEditable(true);
    // A typed kind that is not in the list stays as text in the box and is not added as a new row.
    List1->setInsertPolicy(QComboBox::NoInsert);
    List1->setEnabled(false);
    DcDoctor = picker("DcDoctor");
    DcDoctor->setToolTip(v.buyerPickers ? QString() : QStringLiteral("Leave blank for self"));
    // The object name differs between variants while the member stays the same, so the code below
    // can use one pointer for them all.
    Dc1Party = picker(v.buyerName);
    txtusername = lineBox("txtusername");
    TxtSaltName = lineBox("TxtSaltName");
    Dc3Item = picker(v.itemName);
    Dc3Item->setMinimumWidth(260);
    TxtBatchNo_Mannual = lineBox("TxtBatchNo_Mannual");
    DcBatchNo = picker("DcBatchNo");
    TxtExpiryDate = lineBox("TxtExpiryDate");
    // These variants take the expiry as two digits, a slash and four digits. TxtExpiryDate is
    // still made, but hidden, so code that clears or fills it needs no test for the variant;
    // TxtExpMthYear must be tested before use.
    if (v.expiryMonthYear) {
        TxtExpMthYear = new MaskedBox("##/####", this);
        TxtExpMthYear->setObjectName("TxtExpMthYear");
        TxtExpMthYear->setEnabled(false);
        TxtExpiryDate->hide();
    }
    txtpack = lineBox(v.packName);
    txtqty = lineBox("txtqty");
    TxtMrp = lineBox("TxtMrp");
    txtrate = lineBox("txtrate");
    txtamt = lineBox(v.amountName);
    TxtDisc_per = lineBox(v.discPerName);
    TxtDisc_amt = lineBox(v.discAmtName);
    TxtVat_Per = lineBox("TxtVat_Per");
    TxtVat_Amt = lineBox("TxtVat_Amt");
    txtpurchrate = lineBox("txtpurchrate");
    TxtNet_amt = lineBox(v.netName);

    // Header, line and amounts, each a label over its box, in the order the operator walks them.
    const QList<QList<std::pair<QString, QWidget *>>> rows{
        {{"Bill No.", txtdoc_no},
         {"Bill Date", Txtdt},
         {"Type", List1},
         {"Doctor", DcDoctor},
         {v.buyerPickers ? "Party Name" : "Patient Name", Dc1Party},
         {"Disc %", TxtDisc_per},
         {"User Name", txtusername}},
        {{v.saltFrame ? "" : "Salt / Item / Company Name", v.saltFrame ? nullptr : TxtSaltName},
         {"Item", Dc3Item},
         {"Batch No.", TxtBatchNo_Mannual},
         {"", DcBatchNo},
         {"Exp. Date", TxtExpMthYear ? static_cast<QWidget *>(TxtExpMthYear) : TxtExpiryDate}},
        {{"Packing", txtpack},
         {"Qty.", txtqty},
         {"MRP", TxtMrp},
         {v.taxLabel, TxtVat_Per},
         {"Rate", txtrate},
         {"Amount", txtamt},
         {"Disc Amt.", TxtDisc_amt},
         {v.taxAmtLabel, TxtVat_Amt},
         {"P. Rate", txtpurchrate},
         {"Net Amt", TxtNet_amt}}};
    // Each row of the table takes two grid rows, the label at r * 2 and its box at r * 2 + 1. The
    // item row is r = 1, so its labels stand in grid row 2 and its boxes in row 3.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            // The column number still moves on past a skipped entry, so the other boxes keep their
            // places and column 0 stays empty.
            if (!rows[r][c].second) continue; // a box that lives in a frame of its own
            grid->addWidget(new QLabel(rows[r][c].first, this), r * 2, c);
            grid->addWidget(rows[r][c].second, r * 2 + 1, c);
        }
    // The hidden date box is given row 3, column 5, the first free place after the masked expiry
    // box in column 4, so the two do not share a cell.
    if (TxtExpMthYear) grid->addWidget(TxtExpiryDate, 3, 5);

    auto *figures = new QHBoxLayout;
    root->addLayout(figures);
    const bool vatEra = v.taxLabel == "Vat %";
    const QList<std::pair<int, QString>> labels{{12, vatEra ? "Opening Stock :" : "O. Stock :"},
                                                {14, "."},
                                                {13, vatEra ? "Closing Stock :" : "C. Stock :"},
                                                {15, "."},
                                                {34, "Unit :"}};
    // The labels are kept by their number, not by position: 14 and 15 are emptied when a new bill
    // begins, and 34 shows the unit of sale.
    for (const auto &[index, text] : labels) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QStringLiteral("lblFieldLabel(%1)").arg(index));
        lblFieldLabel.insert(index, l);
        figures->addWidget(l);
    }
    figures->addStretch();
    figures->addWidget(new QLabel("Grand Total :", this));
    TxtGBillAmount = lineBox("TxtGBillAmount");
    TxtGTaxAmount = lineBox("TxtGTaxAmount");
    TxtGDisc = lineBox("TxtGDisc");
    for (const auto &[text, box] :
         {std::pair{"Bill Amount", TxtGBillAmount}, std::pair{"Tax Amount", TxtGTaxAmount},
          std::pair{"Disc. Amt.", TxtGDisc}}) {
        // lineBox made these disabled. They are enabled again but read-only and without focus, so
        // the totals can be read at full strength yet neither typed over nor reached by Tab.
        box->setEnabled(true);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        figures->addWidget(new QLabel(text, this));
        figures->addWidget(box);
    }

    root->addWidget(makeLinesGrid(), 1);

    auto *buttons = new QHBoxLayout;
    root->addLayout(buttons);
    auto button = [&](const QString &name, const char *text) {
        auto *b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(name);
        // A button that takes no focus leaves the cursor in its box when it is clicked, so the
        // click alone does not count as leaving the field.
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
        return b;
    };
    cmdadd = button("cmdadd", "&Add New");
    cmdsave = button(v.saveName, "&Save");
    cmdcan = button("cmdcan", "&Cancel");
    CMDMORE = button("CMDMORE", "&More");
    cmdedit = button("cmdedit", "&Edit");
    Cmdeditmore = button("Cmdeditmore", "Edit M&ore");
    cmdsearch = button("cmdsearch", "Sea&rch...");
    Cmdprint = button("Cmdprint", "Prin&t");
    cmdmass = button("cmdmass", "Add Pat&ient");
    cmdclose = button("cmdclose", "C&lose");
    // The screen opens in the browsing state, with nothing yet to save, cancel or continue.
    for (QPushButton *b : {cmdsave, cmdcan, CMDMORE})
        b->setEnabled(false);
}

void LegacyRetailSale::buildFrames()
{
    Frame2 = new BuyerDoctorListFrame(this);
    Frame1 = new ChangeDateFrame(this, this);

    if (v.saltFrame) {
        // The medicines whose salt, name or maker hold the typed text; a pick puts one on the line.
        FrameSalt = new QGroupBox("Salt / Item wise item list", this);
        FrameSalt->setObjectName("FrameSalt");
        auto *ls = new QGridLayout(FrameSalt);
        auto *close5 = new QPushButton("X", FrameSalt);
        close5->setObjectName("Command5");
        // The box was made under the screen itself but kept out of the grid layout by the null
        // entry in build, so it can move into this frame without leaving a gap to repair.
        TxtSaltName->setParent(FrameSalt);
        // lineBox left it disabled, and FieldsOn and FieldsOff both pass it over when there is a
        // salt frame, so this is where it is opened for typing.
        TxtSaltName->setEnabled(true);
        DataList1 = new DataList(FrameSalt);
        DataList1->setObjectName("DataList1");
        ls->addWidget(new QLabel("Salt / Item / Company Name", FrameSalt), 0, 0);
        ls->addWidget(close5, 0, 1, Qt::AlignRight);
        ls->addWidget(TxtSaltName, 1, 0, 1, 2);
        ls->addWidget(DataList1, 2, 0, 1, 2);
        setTabOrder(TxtSaltName, DataList1);
        FrameSalt->resize(340, 320);
        connect(close5, &QPushButton::clicked, FrameSalt, &QWidget::hide);
    }

    makeFrames(BillScreenConfig::SearchFrame | BillScreenConfig::MoreSaveFrame);
    QList<QWidget *> frames{Frame2, Frame1, FrameSearch, FrameSave};
    if (v.buyerPickers) {
        // A buyer missing from the list is added here by name.
        FrameAddParty = new QGroupBox("Add Party", this);
        // The add-party frame takes the object name "Frame2", so the list frame is renamed to keep
        // a search by object name from finding two.
        FrameAddParty->setObjectName("Frame2");
        Frame2->setObjectName("FrameList");
        auto *la = new QVBoxLayout(FrameAddParty);
        TxtParty = new QLineEdit(FrameAddParty);
        TxtParty->setObjectName("TxtParty");
        for (const char *legend : {"Enter Party", "Prese Enter to Add Party", "Prese Escape to Close"})
            la->addWidget(new QLabel(legend, FrameAddParty));
        // Position 1 puts the box under "Enter Party" and above the two hints, which the loop has
        // already added.
        la->insertWidget(1, TxtParty);
        FrameAddParty->resize(260, 130);
        frames << FrameAddParty;
        onEnter(TxtParty, [this] { Trap::lastError(EntryErrorTitle, [this] { addParty(); }); });
        TxtParty->installEventFilter(this);
    }
    if (FrameSalt) frames << FrameSalt;
    // FrBillNo is requested for this variant alone, and unitKey opens it under the same condition.
    // Keep the two tests alike, or F11 would reach a frame that was not made.
    if (v.f11 == LegacySaleVariant::F11::ChangeBill) {
        makeFrames(BillScreenConfig::BillChangeFrame);
        frames << FrBillNo;
    }
    for (QWidget *f : frames) {
        // The frames lie over the entry boxes at one shared spot, so each paints its own
        // background to stop the boxes showing through, and starts hidden.
        f->setAutoFillBackground(true);
        f->move(Twips::toPixels(6240), Twips::toPixels(1200));
        f->hide();
    }
}

void LegacyRetailSale::buildKeys()
{
    using M = Qt::KeyboardModifier;
    // Shift, Ctrl and Alt give eight combinations, listed one by one because onKey is bound to one
    // exact combination at a time.
    const Qt::KeyboardModifiers held[] = {M::NoModifier,
                                          M::ShiftModifier,
                                          M::ControlModifier,
                                          M::AltModifier,
                                          M::ShiftModifier | M::ControlModifier,
                                          M::ControlModifier | M::AltModifier,
                                          M::ShiftModifier | M::AltModifier,
                                          M::ShiftModifier | M::ControlModifier | M::AltModifier};
    // A function key acts whatever else is held; a Ctrl letter whenever Ctrl is among the keys held.
    auto key = [&](int k, bool ctrlOnly, std::function<void()> fn) {
        // A function key is bound under all eight combinations. A Ctrl letter is bound under the
        // four that hold Ctrl: alone, with Shift, with Alt and with both.
        for (auto m : held)
            if (!ctrlOnly || (m & M::ControlModifier))
                onKey(k, m, [fn] { Trap::lastError(EntryErrorTitle, fn); });
    };
    // Binds a function key and its Ctrl letter to one routine. The letter is left out when the
    // variant has no Ctrl letters, and the function key then works alone.
    auto both = [&](int fkey, int letter, std::function<void()> fn) {
        key(fkey, false, fn);
        if (v.ctrlLetters) key(letter, true, fn);
    };
    // The keys that leave the line act from whatever box holds the focus, whatever it checks when left
    // (the boxes watched apart, the quantity among them, are held back too).
    auto leaving = [this](std::function<void()> fn) {
        // The hold is made inside the returned function, so it lasts for one run of the key and
        // not from the moment of binding.
        return [this, fn = std::move(fn)] {
            const LeaveWatcher::Hold hold;
            runFromAnyBox(fn);
        };
    };
    // These three letters depend on the buyer pickers and not on ctrlLetters, so a variant without
    // the other Ctrl letters can still have them.
    if (!v.buyerPickers) {
        key(Qt::Key_M, true, [this] { demandEntry(); });
        key(Qt::Key_R, true, [this] {
            txtrate->setEnabled(true);
            txtrate->setFocus();
        });
        // FieldsOn opens the tax box only for variants with taxBoxWithFields, so the key enables
        // it first; a disabled box would not take the focus.
        key(Qt::Key_V, true, [this] {
            TxtVat_Per->setEnabled(true);
            TxtVat_Per->setFocus();
        });
    }
    // F1 acts only while a new bill is open. It prefers the salt search, falls back to the
    // doctors' list, and does nothing on a screen with buyer pickers and no salt frame.
    key(Qt::Key_F1, false, [this] {
        if (NewBill != "Y") return;
        if (FrameSalt) {
            FrameSalt->show();
            FrameSalt->raise();
            TxtSaltName->setFocus();
        } else if (!v.buyerPickers) {
            Frame2->showDoctors();
        }
    });
    both(Qt::Key_F2, Qt::Key_A, leaving([this] { newBillKey(); }));
    both(Qt::Key_F3, Qt::Key_S, [this] { CmdSave_Click(); });
    both(Qt::Key_F4, Qt::Key_C, leaving([this] {
        FieldsOff();
        BrowseButtons();
        cmdcan_Click();
    }));
    both(Qt::Key_F5, Qt::Key_P, [this] { Cmdprint_Click(); });
    both(Qt::Key_F6, Qt::Key_H, leaving([this] { cmdsearch_Click(); }));
    both(Qt::Key_F7, Qt::Key_D, [this] { DeleteEntry(); });
    key(Qt::Key_F8, false, [this] { cmdedit_Click(); });
    // Works during a new bill or an edit. Without buyer pickers it lists the buyers; with them the
    // list is already on the screen, so it offers the box for a missing name, emptied of the last
    // one.
    key(Qt::Key_F9, false, [this] {
        if (NewBill != "Y" && MdlKorvane::EditMode != "Y") return;
        if (!v.buyerPickers) {
            Frame2->showBuyers();
            return;
        }
        FrameAddParty->show();
        FrameAddParty->raise();
        TxtParty->clear();
        TxtParty->setFocus();
    });
    // Where F11 opens the frame for changing the bill, F10 is left unbound.
    if (v.f11 != LegacySaleVariant::F11::ChangeBill) {
        key(Qt::Key_F10, false, [this] { Frame1->open(); });
    }
    key(Qt::Key_F11, false, [this] { unitKey(); });
    if (v.ctrlLetters) key(Qt::Key_B, true, [this] { unitKey(); });
    both(Qt::Key_F12, Qt::Key_I, leaving([this] {
        // The next line joins the bill on the screen: a stored bill takes more lines from the
        // administrator only.
        if (!allowedInto(billOnScreen(), 0, LastErrorTitle)) return;
        // Clearing before the fields open forgets any stored line picked for change, so the next
        // save adds a line to the bill and does not replace one.
        ClearLine();
        FieldsOn();
        if (v.editButtons) EditButtons();
        MdlKorvane::EditMode.clear();
        (v.lineFromItemList ? static_cast<QWidget *>(Dc3Item) : TxtSaltName)->setFocus();
    }));
    if (v.ctrlLetters)
        key(Qt::Key_T, true, [] {
            MdlKorvane::ItemMasterFromSale = "Y";
            Screens::open("frmitemNew");
        });
}

// Returning true ends the key here, so Escape in this box closes the small frame and is not handed
// on to the screen. Other events go to the base class.
bool LegacyRetailSale::eventFilter(QObject *o, QEvent *e)
{
    // Escape closes the add-party box.
    if (TxtParty && o == TxtParty && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        FrameAddParty->hide();
        Dc1Party->setFocus();
        return true;
    }
    return BillScreen::eventFilter(o, e);
}

// Ties each field to two events: Enter, which checks the box and names the next one, and leaving,
// which checks it however the focus goes. A new field usually needs both.
void LegacyRetailSale::wire()
{
    // The plain step for a box that needs no check of its own on Enter.
    auto go = [](QWidget *to) {
        return [to] { Trap::lastError(EntryErrorTitle, [to] { to->setFocus(); }); };
    };
    auto trap = [](std::function<void()> fn) { return [fn] { Trap::lastError(EntryErrorTitle, fn); }; };
    // Each button runs its routine inside the screen's trap.
    const std::pair<QPushButton *, std::function<void()>> clicks[] = {
        {cmdsave, [this] { CmdSave_Click(); }},         {cmdcan, [this] { cmdcan_Click(); }},
        {cmdedit, [this] { cmdedit_Click(); }},         {cmdclose, [this] { cmdclose_Click(); }},
        {cmdsearch, [this] { cmdsearch_Click(); }},     {CMDMORE, [this] { CMDMORE_Click(); }},
        {Cmdeditmore, [this] { Cmdeditmore_Click(); }}, {Cmdprint, [this] { Cmdprint_Click(); }},
        {cmdmass, [] { Screens::open("frmemp"); }}};
    for (const auto &[button, routine] : clicks)
        connect(button, &QPushButton::clicked, this, trap(routine));
    // Add New starts a new bill as F2 does: the bill and line on the screen go first.
    connect(cmdadd, &QPushButton::clicked, this, [this] {
        // The box the operator was in belongs to the bill being dropped, so its leave check is
        // held back as it is for F2.
        const LeaveWatcher::Hold hold;
        runFromAnyBox([this] { Trap::lastError(EntryErrorTitle, [this] { newBillKey(); }); });
    });
    connect(VsFlex, &FlexGrid::rowClicked, this, [this](int row) { VsFlex_Click(row); });
    if (v.lineSearchOnDoubleClick)
        connect(VsFlex, &FlexGrid::rowDoubleClicked, this, [this](int row) {
            // The medicine of the line, its name before the pack, in the item search.
            Trap::procedure("VsFlex_DblClick", [this, row] {
                // The cell holds name and pack joined by a dash, so "ABC-10" searches for "ABC". A
                // row without a stored line's key, or a cell without a dash, is passed over.
                const QString item = VsFlex->textMatrix(row, 3);
                const int dash = item.indexOf('-');
                if (VsFlex->keyOf(row) <= 0 || dash < 0) return;
                // The fields open first because a disabled search box would refuse the focus.
                // Setting its text then runs TxtSaltName_Change through the connection below.
                FieldsOn();
                TxtSaltName->setText(item.left(dash));
                TxtSaltName->setFocus();
            });
        });
    connect(Frame2, &BuyerDoctorListFrame::buyerPicked, this, [this](const QString &buyer) {
        // Held so that filling the buyer and moving on does not set off the check of the box the
        // operator came from. The focus moves only if the next box is open.
        const LeaveWatcher::Hold hold;
        Dc1Party->setText(buyer);
        if (TxtDisc_per->isEnabled()) TxtDisc_per->setFocus();
    });
    connect(Frame2, &BuyerDoctorListFrame::doctorPicked, this, [this](const QString &doctor) {
        const LeaveWatcher::Hold hold;
        DcDoctor->setText(doctor);
        if (Dc1Party->isEnabled()) Dc1Party->setFocus();
    });
    connect(Frame1, &ChangeDateFrame::dateChosen, this,
            [this](const QString &date) { Txtdt->setText(date); });
    // textChanged also fires when code sets the text, which is how the double click on a line
    // starts a search without typing.
    connect(TxtSaltName, &QLineEdit::textChanged, this, [this] { TxtSaltName_Change(); });
    if (DataList1) {
        // A double click and Enter take the same path, so mouse and keyboard put the medicine on
        // the line alike.
        connect(DataList1, &DataList::rowDoubleClicked, this, [this](int) { DataList1_Pick(); });
        connect(DataList1, &DataList::enterPressed, this, [this](int) { DataList1_Pick(); });
    }

    // The check runs before the focus moves, so a blank kind has become "Cash", and the buyer has
    // been filled for it, by the time the doctor box is reached.
    onEnter(List1, [this] {
        Trap::lastError(EntryErrorTitle, [this] {
            List1_LostFocus();
            DcDoctor->setFocus();
        });
    });
    onEnter(DcDoctor, [this] {
        Trap::lastError(EntryErrorTitle, [this] {
            DcDoctor_LostFocus();
            Dc1Party->setFocus();
        });
    });
    onEnter(Dc1Party, [this] {
        Trap::lastError(EntryErrorTitle, [this] {
            Dc1Party_LostFocus();
            TxtDisc_per->setFocus();
        });
    });
    // A discount that fails the check keeps the focus here. Otherwise the next stop is the item
    // list or the salt search, whichever the variant starts a line from.
    onEnter(TxtDisc_per, [this] {
        if (DiscountCheck::typed(TxtDisc_per, LastErrorTitle))
            (v.lineFromItemList ? static_cast<QWidget *>(Dc3Item) : TxtSaltName)->setFocus();
    });
    // With a salt frame this box belongs to the frame and its list, so Enter is not sent on to the
    // item picker.
    if (!v.saltFrame) onEnter(TxtSaltName, go(Dc3Item));
    onEnter(Dc3Item, [this] {
        Trap::lastError(EntryErrorTitle, [this] {
            Dc3Item_LostFocus();
            TxtBatchNo_Mannual->setFocus();
        });
    });
    onEnter(TxtBatchNo_Mannual, go(DcBatchNo));
    onEnter(DcBatchNo, [this] { DcBatchNo_KeyPress(); });
    onEnter(TxtExpiryDate, go(txtqty));
    if (TxtExpMthYear) onEnter(TxtExpMthYear, go(txtqty));
    // In some variants the quantity is the last box of the line and Enter finishes it there. In
    // the others it is only checked, and a refused quantity keeps the focus from going on to the
    // MRP.
    onEnter(txtqty, [this] {
        Trap::lastError(EntryErrorTitle, [this] {
            if (!v.quantityEndsLine) {
                if (quantityCheck()) TxtMrp->setFocus();
                return;
            }
            txtqty_LostFocus(MoreSaveFrame::Asked::Entered);
        });
    });
    // The MRP is tested against the batch before it is used, so a refused one changes no figures
    // and does not move on. Where the tax is reckoned from the MRP per unit the tax percent box is
    // skipped.
    onEnter(TxtMrp, [this] {
        Trap::lastError(EntryErrorTitle, [this] {
            if (!mrpWithinBatch()) return;
            TxtMrp_LostFocus();
            (v.taxBase == LegacySaleVariant::TaxBase::MrpPerUnit ? txtrate : TxtVat_Per)->setFocus();
        });
    });
    onEnter(TxtVat_Per, go(txtrate));
    // Entered marks a deliberate Enter at the end of the line, as opposed to the focus merely
    // passing out of the box, which the watcher below handles.
    onEnter(txtrate, [this] {
        Trap::lastError(EntryErrorTitle, [this] { lineArithmetic(txtrate, MoreSaveFrame::Asked::Entered); });
    });

    // The bill date, where the screen lets it be typed: an empty box is today, a date fixes it.
    auto dateLeft = [this] {
        // Disabling the box that has the focus makes Qt move the focus on, which would count as
        // leaving it again. The hold prevents that second check.
        const LeaveWatcher::Hold hold;
        // The date is written with a two-digit year, so 5 March 2024 becomes 05/03/24, and is then
        // tested like a typed one.
        if (Txtdt->text().isEmpty()) Txtdt->setText(QDate::currentDate().toString("dd/MM/yy"));
        if (Dates::isDate(Txtdt->text()))
            Txtdt->setEnabled(false);
        else
            Msg::critical("Invalid Input.", LastErrorTitle);
    };
    LeaveWatcher::watch(Txtdt, "Txtdt_LostFocus", dateLeft);
    onEnter(Txtdt, [this, dateLeft] {
        // On to the payment kind whatever the box holds: a date that is no date has been said so, and
        // the save refuses the line until the box holds one. The box is checked once, not again as the
        // focus leaves it.
        const LeaveWatcher::Hold hold;
        dateLeft();
        List1->setFocus();
    });
    LeaveWatcher::watch(txtdoc_no, "txtdoc_no_LostFocus", [this] {
        // A box that was disabled by code may be empty without complaint; the number is demanded
        // only while the operator can type it.
        if (txtdoc_no->isEnabled() && txtdoc_no->text().isEmpty()) {
            Msg::critical("Can't be Blank.", LastErrorTitle);
            txtdoc_no->setFocus();
        }
    });
    LeaveWatcher::watch(List1, "List1_LostFocus",
                        [this] { Trap::lastError(EntryErrorTitle, [this] { List1_LostFocus(); }); });
    LeaveWatcher::watch(DcDoctor, "DcDoctor_LostFocus",
                        [this] { Trap::lastError(EntryErrorTitle, [this] { DcDoctor_LostFocus(); }); });
    LeaveWatcher::watch(Dc1Party, "Dc1Party_LostFocus",
                        [this] { Trap::lastError(EntryErrorTitle, [this] { Dc1Party_LostFocus(); }); });
    LeaveWatcher::watch(Dc3Item, "Dc3Item_LostFocus",
                        [this] { Trap::lastError(EntryErrorTitle, [this] { Dc3Item_LostFocus(); }); });
    LeaveWatcher::watch(TxtBatchNo_Mannual, "TxtBatchNo_Mannual_LostFocus",
                        [this] { TxtBatchNo_Mannual_LostFocus(); });
    LeaveWatcher::watch(DcBatchNo, "DcBatchNo_LostFocus", [this] { DcBatchNo_LostFocus(); });
    // Choosing a batch from the list runs the same routine as leaving the box, so the line is
    // filled at once and not only when the focus moves.
    connect(DcBatchNo, &DataCombo::rowChosen, this, [this] { DcBatchNo_LostFocus(); });
    if (TxtExpMthYear)
        LeaveWatcher::watch(TxtExpMthYear, "TxtExpMthYear_LostFocus", [this] { TxtExpMthYear_LostFocus(); });
    LeaveWatcher::watch(txtqty, "txtqty_LostFocus",
                        [this] { Trap::lastError(EntryErrorTitle, [this] { txtqty_LostFocus(); }); });
    LeaveWatcher::watch(TxtMrp, "TxtMrp_LostFocus", [this] {
        // The same test as on Enter comes first here, so leaving with a refused MRP does not carry
        // it into the line.
        Trap::procedure("txtmrp_LostFocus", [this] {
            if (mrpWithinBatch()) TxtMrp_LostFocus();
        });
    });
    onArrive(txtrate, [this] { Trap::procedure("txtrate_GotFocus", [this] { txtrate_GotFocus(); }); });
    LeaveWatcher::watch(txtrate, "txtrate_LostFocus",
                        [this] { Trap::lastError(EntryErrorTitle, [this] { txtrate_LostFocus(); }); });
    onArrive(TxtVat_Per, [this] {
        Trap::procedure("TxtVat_Per_GotFocus", [this] {
            // A zero is wiped on arrival so that typed digits do not join it: 5 typed after a
            // standing 0 would read 05.
            if (Numbers::val(TxtVat_Per->text()) == 0) TxtVat_Per->clear();
        });
    });
}

void LegacyRetailSale::Form_Load()
{
    Trap::lastError(EntryErrorTitle, [this] {
        // The connection comes first because the item list and the setup choices below are read
        // through it.
        MdlKorvane::OpenConnection();
        ItemRefresh();
        SaleUnit = v.unit == LegacySaleVariant::Unit::AlwaysLoose ? "Loose" : "One Unit";
        if (v.unit == LegacySaleVariant::Unit::AlwaysLoose) lblFieldLabel[34]->setText("Loose");
        // The kind of line is the opener's and stays this opening's, whatever another menu sets later.
        EntryKind =
            MdlKorvane::EntryMode == "R" || MdlKorvane::EntryMode == "E" ? MdlKorvane::EntryMode : "P";
        // Emptied before filling, so a second load does not list the kinds twice.
        List1->clear();
        // With buyer pickers "Return" is one of the ordinary kinds. The other screens offer it
        // only when opened for returns, and then start with no kind chosen; otherwise they start
        // on the first, "Cash".
        if (v.buyerPickers) {
            List1->addItems({"Cash", "Credit", "Estimate", "Return"});
            List1->setCurrentText("Cash");
        } else if (EntryKind == "R") {
            List1->addItems({"Return", "Cash"});
            List1->setCurrentIndex(-1);
        } else {
            List1->addItems({"Cash", "Credit", "Estimate"});
            List1->setCurrentIndex(0);
        }
        if (v.buyerPickers) {
            Dc1Party->setRowSource(BuyerDoctorBook::buyers(), "emp_id");
            DcDoctor->setRowSource(BuyerDoctorBook::doctors(), "doctor_name");
        }
        // The button is set here as well as in BrowseButtons, so it is right from the first
        // showing, before any bill has been begun or cancelled.
        cmdedit->setEnabled(MdlKorvane::IsAdmin());
        VsFlex->layOut();
        BatchManual = choice("BNMS");
        SaltSearch = choice("ISOS");
        CompanySearch = choice("ISOC");
        QSqlQuery terms = Sql::exec(TermsSql);
        // The three bill lines are replaced together, and only when the first has text. With no
        // row or an empty first line, whatever MdlKorvane held before stays.
        if (terms.next() && !terms.value(0).toString().isEmpty()) {
            MdlKorvane::BillLine1 = terms.value(0).toString();
            MdlKorvane::BillLine2 = terms.value(1).toString();
            MdlKorvane::BillLine3 = terms.value(2).toString();
        }
        // Read directly and not through choice(), so an unset code stays an empty text here and is
        // not turned into "N".
        QSqlQuery gst = Sql::exec(ChoiceSql, {{":code", QStringLiteral("GSTRETB")}});
        GstChoice = gst.next() ? gst.value(0).toString() : QString();
        if (v.userAtLoad) txtusername->setText(MdlKorvane::LoginUser);
        // Read at load for more(), which takes over the bill on the screen only when this is true.
        saleHadRows = Sql::scalar(AnyRetailLineSql).toInt() > 0;
    });
}

// Opens the boxes of the line and the bill's buyer, doctor, kind and discount. The bill number and
// date are not among them, so a caller that wants those typed must enable them itself.
void LegacyRetailSale::FieldsOn()
{
    Trap::lastError(LastErrorTitle, [this] {
        for (QWidget *w : QList<QWidget *>{txtqty, Dc3Item, Dc1Party, List1, TxtDisc_per, TxtBatchNo_Mannual,
                                           txtrate, TxtMrp, TxtSaltName, DcBatchNo, DcDoctor})
            if (!(v.saltFrame && w == TxtSaltName)) w->setEnabled(true);
        if (TxtExpMthYear) TxtExpMthYear->setEnabled(true);
        if (v.taxBoxWithFields) TxtVat_Per->setEnabled(true);
    });
}

// Closes more than FieldsOn opens: the bill number, the date, the packing and the tax percent as
// well, since other routines may have opened those one by one.
void LegacyRetailSale::FieldsOff()
{
    Trap::lastError(LastErrorTitle, [this] {
        // Disabling the box with the focus pushes the focus elsewhere, which would run that box's
        // leave check in the middle of the shutdown.
        const LeaveWatcher::Hold hold;
        for (QWidget *w :
             QList<QWidget *>{Txtdt, txtdoc_no, txtqty, txtrate, Dc3Item, Dc1Party, List1, TxtDisc_per,
                              TxtBatchNo_Mannual, txtpack, TxtVat_Per, TxtSaltName, DcDoctor, TxtMrp})
            // The search box of the salt frame stays open to the operator in every state.
            if (!(v.saltFrame && w == TxtSaltName)) w->setEnabled(false);
        if (TxtExpMthYear) TxtExpMthYear->setEnabled(false);
    });
}

// The counterpart of BrowseButtons: while a line is being entered, only saving, cancelling and
// More can be clicked. A button added to one list belongs in the other too.
void LegacyRetailSale::EditButtons()
{
    Trap::lastError(LastErrorTitle, [this] {
        for (QPushButton *b : {cmdadd, cmdedit, cmdsearch, cmdclose, Cmdeditmore, Cmdprint, cmdmass})
            b->setEnabled(false);
        for (QPushButton *b : {cmdsave, cmdcan, CMDMORE})
            b->setEnabled(true);
    });
}

void LegacyRetailSale::BrowseButtons()
{
    Trap::lastError(LastErrorTitle, [this] {
        for (QPushButton *b : {cmdadd, cmdsearch, cmdclose, Cmdeditmore, Cmdprint, cmdmass})
            b->setEnabled(true);
        // Editing stored lines is the administrator's alone, whichever routine switches the buttons.
        cmdedit->setEnabled(MdlKorvane::IsAdmin());
        for (QPushButton *b : {cmdsave, cmdcan, CMDMORE})
            b->setEnabled(false);
    });
}

// Empties the line and leaves the bill's own boxes alone. The discount percent is not cleared,
// because it is typed once with the header and holds for the lines that follow.
void LegacyRetailSale::ClearLine()
{
    const LeaveWatcher::Hold hold;
    // The line the More / Save box asked about is gone with the boxes (the bill's clearing empties the
    // line here too), whichever key, button or step dropped it.
    FrameSave->withdraw();
    Dc3Item->setText(QString());
    DcBatchNo->setText(QString());
    for (QLineEdit *b : {TxtExpiryDate, TxtVat_Per, TxtVat_Amt, txtqty, txtrate, txtamt, TxtNet_amt,
                         txtpurchrate, TxtDisc_amt, TxtBatchNo_Mannual, TxtMrp})
        b->clear();
    if (TxtExpMthYear) TxtExpMthYear->clear();
    // The stored line picked to be changed leaves with the boxes; until then it stays the one a save
    // replaces, whatever refilled the grid meanwhile.
    inBoxes.clear();
    // With the click, the picked line and EditMode all reset, the next save starts from a new
    // line. A caller that means to edit must therefore set EditMode after this call, not before
    // it.
    lineClicked = false;
    MdlKorvane::EditMode.clear();
}

void LegacyRetailSale::ClearScreen()
{
    const LeaveWatcher::Hold hold;
    // ClearLine empties the typed batch number too, so it is kept aside and put back for variants
    // whose bill clearing leaves it standing.
    const QString typedBatch = TxtBatchNo_Mannual->text();
    ClearLine();
    if (!v.billClearEmptiesTypedBatch) TxtBatchNo_Mannual->setText(typedBatch);
    for (QLineEdit *b : {txtusername, txtdoc_no, Txtdt, TxtDisc_per, TxtGBillAmount, TxtGTaxAmount, TxtGDisc})
        b->clear();
    // The kind box is editable, so its text can be something that is no row of the list. Both the
    // chosen row and the typed text have to be emptied.
    List1->setCurrentIndex(-1);
    List1->setEditText(QString());
    DcDoctor->setText(QString());
    Dc1Party->setText(QString());
    // "N" is neither of the two units, so in a variant that switches between them the first F11
    // afterwards gives "One Unit" and the next "Loose".
    SaleUnit = v.unit == LegacySaleVariant::Unit::AlwaysLoose ? "Loose" : "N";
    dropBill();
}

// Run at load and again after a demand is stored, so the picker shows the items as the store gives
// them at that moment.
void LegacyRetailSale::ItemRefresh()
{
    Dc3Item->setRowSource(store.items(), "ItemDesc", "item_nm");
}

// The clearing has to come before cmdadd_Click: it empties the date, so the new bill gets today's,
// and done afterwards it would wipe the new number, user and kind.
void LegacyRetailSale::newBillKey()
{
    NewBill = "Y";
    MoreLines.clear();
    ClearScreen();
    if (v.newBillCutsGrid) VsFlex->clearRows();
    cmdadd_Click();
}

void LegacyRetailSale::cmdadd_Click()
{
    // A new bill begins: the More / Save box asked about a line of the bill before it.
    FrameSave->withdraw();
    // A valid date already in the box is kept. It is settled before BillDate is copied from the
    // box below, so the two agree.
    if (!Dates::isDate(Txtdt->text())) Txtdt->setText(Dates::today());
    NewBill = "Y";
    startBill();
    BillDate = Txtdt->text();
    txtusername->setText(MdlKorvane::EntryUser);
    // Opened before the focus is set at the end, since a disabled box cannot receive it.
    FieldsOn();
    if (v.editButtons) EditButtons();
    lblFieldLabel[14]->clear();
    lblFieldLabel[15]->clear();
    if (v.buyerPickers) Dc1Party->setRowSource(BuyerDoctorBook::buyers(), "emp_id");
    txtdoc_no->setText(book.nextBillNo());
    // Only a screen opened for returns and without buyer pickers starts on "Return". With pickers
    // the bill starts on "Cash" even then, and the operator picks "Return" from the list.
    List1->setCurrentText(EntryKind == "R" && !v.buyerPickers ? "Return" : "Cash");
    // FieldsOn leaves the date closed, so these variants open it here and start from it; Enter
    // there leads on to the kind. The others start at the kind with the date fixed.
    if (v.expiryMonthYear) {
        Txtdt->setEnabled(true);
        Txtdt->setFocus();
    } else {
        List1->setFocus();
    }
}

// F11 has three meanings by variant: open the bill change frame, set the unit to "Loose", or
// switch between the two units.
void LegacyRetailSale::unitKey()
{
    using F = LegacySaleVariant::F11;
    if (v.f11 == F::ChangeBill) {
        // A stored bill's number, date and buyer are the administrator's to change: the frame tells
        // anyone else so.
        FrBillNo->open(txtdoc_no->text(), Txtdt->text(), Dc1Party->text());
        return;
    }
    // The "or" is worked out before the choice. A Loose variant gives "Loose" whatever stood
    // before; the others turn "One Unit" into "Loose" and anything else into "One Unit".
    setSaleUnit(v.f11 == F::Loose || SaleUnit == "One Unit" ? "Loose" : "One Unit");
}

// Changes the unit and its label together, so that what the operator reads is what the line is
// sold in.
void LegacyRetailSale::setSaleUnit(const QString &unit)
{
    SaleUnit = unit;
    lblFieldLabel[34]->setText(unit);
}

void LegacyRetailSale::cmdcan_Click()
{
    MdlKorvane::EditMode.clear();
    // Answering No returns at once, so the boxes and the bill in progress keep their contents.
    if (!Msg::askYesNo("Are you Sure to Cancel?", LastErrorTitle, Msg::Icon::None)) return;
    // Clearing the line alone leaves the bill's number, date and buyer on the screen; the other
    // variants drop the whole bill. Either way the buttons go back to browsing.
    if (v.cancelClearsLineOnly)
        ClearLine();
    else
        ClearScreen();
    BrowseButtons();
}

void LegacyRetailSale::cmdclose_Click()
{
    // EditMode is kept outside this screen and would outlive it, so it is emptied before the
    // screen goes.
    MdlKorvane::EditMode.clear();
    unload();
}

void LegacyRetailSale::cmdedit_Click()
{
    // Changing a stored line is the administrator's, by the button or by F8.
    if (!BillRights::allowed(LastErrorTitle)) return;
    MdlKorvane::EditMode = "Y";
    // The line in the boxes (or the one clicked next) is the one being changed: the save replaces it.
    inBoxes.edit();
    if (v.editButtons) EditButtons();
    FieldsOn();
    // Enabled here as well because EditButtons runs only in some variants, and an edit needs Save
    // and Cancel in the rest too.
    cmdsave->setEnabled(true);
    cmdcan->setEnabled(true);
    Dc3Item->setFocus();
}

// Carries the bill on the screen over to its next line. With reopen false it goes on with the bill
// being entered and locks its number and kind; with true it opens a bill again, with a fresh line
// and its number open.
void LegacyRetailSale::more(bool reopen)
{
    // The lines that follow join the bill on the screen: a stored bill's are the administrator's.
    if (saleHadRows && !txtdoc_no->text().isEmpty() && !allowedInto(billOnScreen(), 0, LastErrorTitle))
        return;
    // With no number in the box, or no retail line found at load, there is no bill to go on with,
    // and the header and focus are left as they are.
    if (saleHadRows && !txtdoc_no->text().isEmpty()) {
        // The header is remembered before the boxes are touched and written back from these
        // members below, so the next line carries the same number, date, buyer and kind.
        std::tie(BillNo, BillDate, BillParty, BillType, BillDoctor) = std::tuple(
            txtdoc_no->text(), Txtdt->text(), Dc1Party->text(), List1->currentText(), DcDoctor->text());
        if (reopen) {
            // More lines for the bill: the next line starts empty, so that the stored line the boxes
            // showed is neither stored again nor replaced by the new one.
            ClearLine();
            FieldsOn();
            if (v.editButtons) EditButtons();
            txtdoc_no->setEnabled(true);
        } else {
            List1->setEnabled(false);
            txtdoc_no->setEnabled(false);
        }
        // This must follow FieldsOn, which opens the buyer box again. Date and buyer stay shut in
        // both cases, so the added lines cannot drift away from their bill.
        Txtdt->setEnabled(false);
        Dc1Party->setEnabled(false);
        txtdoc_no->setText(BillNo);
        Txtdt->setText(BillDate);
        Dc1Party->setText(BillParty);
        List1->setCurrentText(BillType);
        if (!reopen) DcDoctor->setText(BillDoctor);
        txtusername->setText(MdlKorvane::EntryUser);
        Dc3Item->setFocus();
    }
    // The two stock figures belong to the medicine of the last line, so they are emptied for the
    // next one even when no bill was taken over above.
    if (!reopen) {
        lblFieldLabel[14]->clear();
        lblFieldLabel[15]->clear();
    }
}

// For the next line of the bill being entered.
void LegacyRetailSale::CMDMORE_Click()
{
    more(false);
}
// For adding lines to a bill that is being opened again.
void LegacyRetailSale::Cmdeditmore_Click()
{
    more(true);
}

void LegacyRetailSale::List1_LostFocus()
{
    if (List1->currentText().isEmpty()) List1->setCurrentText("Cash");
    // A cash sale replaces whatever buyer stood there. Because the kind comes before the buyer, a
    // name typed afterwards survives unless the focus passes through the kind again.
    if (List1->currentText() == "Cash") Dc1Party->setText("Cash a/c");
    FillGrid();
}

void LegacyRetailSale::DcDoctor_LostFocus()
{
    // The blank is filled before the name is stored below, so the doctors' book is not asked to
    // keep an empty name.
    if (DcDoctor->text().isEmpty()) DcDoctor->setText("Self");
    DcDoctor->setText(DcDoctor->text().left(40));
    if (!v.buyerPickers) BuyerDoctorBook::ensureDoctor(DcDoctor->text());
}

void LegacyRetailSale::Dc1Party_LostFocus()
{
    // Only an empty buyer is filled here, so a cash sale can still carry a name typed by the
    // operator.
    if (List1->currentText() == "Cash" && Dc1Party->text().isEmpty()) Dc1Party->setText("Cash A/c");
    if (v.buyerPickers) return;
    DcDoctor->setText(DcDoctor->text().left(35));
    // A new name is added once; an empty name is never a buyer.
    BuyerDoctorBook::buyerLicence(Dc1Party->text());
}

void LegacyRetailSale::addParty()
{
    // Blanks around the name are cut first, so a name of spaces alone counts as empty and leaves
    // the frame open for typing.
    const QString name = TxtParty->text().trimmed();
    if (name.isEmpty()) return;
    // Known names are not added twice.
    BuyerDoctorBook::buyerLicence(name);
    // The list is read again before the name is set, so the new buyer is already among its rows
    // when it is chosen.
    Dc1Party->setRowSource(BuyerDoctorBook::buyers(), "emp_id");
    Dc1Party->setText(name);
    // The focus goes on before the box hides, so no other field is passed through on the way.
    const LeaveWatcher::Hold hold;
    if (Dc3Item->isEnabled()) Dc3Item->setFocus();
    FrameAddParty->hide();
}

void LegacyRetailSale::demandEntry()
{
    // The quantity is asked before the medicine is looked at, so both are judged together below
    // and one message covers either being absent.
    const double qty = Numbers::val(Msg::inputText("Demand Entry", "Enter qty.", QString()));
    const QString item = chosenItem();
    // Both are needed: a quantity of 0 or less, or no medicine chosen, stores nothing and ends in
    // the message asking for them.
    const bool wanted = qty > 0 && !item.isEmpty();
    if (wanted) {
        DemandBook::add(item, qty);
        // Loaded again only after a demand was stored; a refused entry leaves the item picker as
        // it was.
        ItemRefresh();
    }
    Msg::info(wanted ? "Demand created." : "Enter item and qty.", caption());
}
