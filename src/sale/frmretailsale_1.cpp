/*
 * Builds the counter billing screen and holds its load, clear and change-of-kind routines. The
 * constructor creates the boxes, grid, buttons and popups and then connects them; Form_Load later
 * opens the database connection and reads the settings, and Form_Activate places the popups.
 * EntryKind decides which bill types are offered, and takeKind is the route by which an open
 * screen changes it. ClearBill empties the whole screen and ends the bill in hand, while ClearLine
 * empties only the line. Both also reset inBoxes and storedClicked, which tell the save and F7
 * which stored line they act on.
 */
#include "frmretailsale_1.h"
#include "billing/buyerdoctorbook.h"
#include "retailsale1fields.h"
#include "billing/salestock.h"

#include "billing/billchangeframe.h"
#include "billing/billlinesgrid.h"
#include "billing/billsearchframe.h"
#include "billing/buyerdoctorlistframe.h"
#include "billing/changedateframe.h"
#include "billing/discountcheck.h"

#include "core/billrights.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/ui/boxtext.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Serves both kinds of setting: requiredChoice throws when the row is missing, while Form_Load
// runs the same query itself for GSTRETB and accepts a missing row.
const char *const SetupChoiceSql = R"(SELECT Choice FROM Setup WHERE Code = :code)";
const char *const BillLinesSql = R"(SELECT Line1, Line2, Line3 FROM compmaster LIMIT 1)";
// Yields 1 or 0 without counting the table, so it stays quick however many sales are stored.
const char *const AnySaleSql = R"(SELECT EXISTS (SELECT 1 FROM sale))";

// The width is a cap, not a fixed size, and 0 leaves the box uncapped. fit in buildLine may raise
// the cap later.
QLineEdit *box(QWidget *parent, const char *name, int width = 0)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(name);
    if (width) b->setMaximumWidth(width);
    return b;
}

// The caption may hold "&" before a letter, which Qt turns into the Alt shortcut of the button.
QPushButton *button(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    return b;
}

// The choice of a setup code that the load relies on: a missing row ends the load, a null choice is "N".
QString requiredChoice(const char *code)
{
    QSqlQuery q = Sql::exec(SetupChoiceSql, {{":code", QString::fromLatin1(code)}});
    // The exception leaves Form_Load's block at once, so the steps after the failing call do not
    // run. With no BNMS row, for instance, the other choices, the bill lines, the user name and
    // recomputeAll are all skipped.
    if (!q.next()) throw AppError(3021, QStringLiteral("No current record."));
    // Only a null becomes "N"; an empty string in the table comes back as an empty string.
    return q.value(0).isNull() ? QStringLiteral("N") : q.value(0).toString();
}

} // namespace

// The widget pointers have no initial value, so the order of the build calls matters: each box
// must be created before a later step styles it, disables it or connects it. buildHeader and
// buildLine therefore come early and wireHandlers comes after buildFrames.
frmretailsale_1::frmretailsale_1(QWidget *parent) : BillScreen(RetailSaleConfig::config(), parent)
{
    resize(1340, 720);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(8, 6, 8, 6);
    root->setSpacing(4);

    auto *header = new QGroupBox(this);
    auto *hg = new QGridLayout(header);
    hg->setContentsMargins(6, 4, 6, 4);
    buildHeader(hg);
    root->addWidget(header);

    auto *line = new QGroupBox(this);
    auto *lg = new QGridLayout(line);
    lg->setContentsMargins(6, 4, 6, 4);
    buildLine(lg);
    root->addWidget(line);

    // The stretch of 1 gives the grid the spare height; the rows above and below it have none and
    // keep their natural size.
    root->addWidget(makeLinesGrid(), 1);

    auto *totals = new QHBoxLayout;
    auto *grand = new QLabel("Grand Total :", this);
    grand->setStyleSheet("font-weight: bold");
    totals->addWidget(grand);
    totals->addStretch();
    TxtGBillAmount = box(this, "TxtGBillAmount", 130);
    TxtGDisc = box(this, "TxtGDisc", 110);
    TxtGTaxAmount = box(this, "TxtGTaxAmount", 110);
    for (auto [label, b] : {std::pair{"Bill Amt.", TxtGBillAmount}, std::pair{"Disc. Amt.", TxtGDisc},
                            std::pair{"Tax Amt.", TxtGTaxAmount}}) {
        // The totals are shown, not entered: read-only stops typing, and without a focus policy
        // neither Tab nor a click lands in them.
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAlignment(Qt::AlignRight);
        totals->addWidget(new QLabel(label, this));
        totals->addWidget(b);
    }
    TxtGBillAmount->setStyleSheet("font-weight: bold; font-size: 15pt");
    root->addLayout(totals);

    auto *buttons = new QHBoxLayout;
    cmdadd = button(this, "cmdadd", "&Add New");
    cmdsave = button(this, "cmdsave", "&Save");
    cmdcan = button(this, "cmdcan", "&Cancel");
    cmdedit = button(this, "cmdedit", "&Edit");
    cmdclose = button(this, "cmdclose", "C&lose");
    cmdsearch = button(this, "cmdsearch", "Sea&rch...");
    CMDMORE = button(this, "CMDMORE", "&More");
    Cmdeditmore = button(this, "Cmdeditmore", "Edit M&ore");
    Cmdprint = button(this, "Cmdprint", "Prin&t");
    for (QPushButton *b : {cmdadd, cmdsave, cmdcan, cmdedit, cmdsearch, CMDMORE, Cmdeditmore, Cmdprint, cmdclose}) {
        // A button that takes no focus leaves the cursor in the box being filled in, so clicking
        // it does not by itself set off that box's leave step.
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    // No bill is open yet, so there is nothing to save, cancel or continue.
    cmdsave->setEnabled(false);
    cmdcan->setEnabled(false);
    CMDMORE->setEnabled(false);
    root->addLayout(buttons);

    // Key legends, as the counter staff know them.
    auto legend = [this](int index, const char *text) {
        // "&" marks the underlined letter of a legend.
        QString shown = QString::fromUtf8(text).toHtmlEscaped();
        // Escaping has already turned "&" into its HTML entity, so the pattern looks for the
        // entity and one character after it. "F2 - &Add New" comes out with the A underlined.
        // Escaping after this replacement would show the underline tags as plain text.
        shown.replace(QRegularExpression("&amp;(.)"), "<u>\\1</u>");
        auto *l = new QLabel(shown, this);
        l->setTextFormat(Qt::RichText);
        l->setObjectName(QStringLiteral("lblFieldLabel(%1)").arg(index));
        l->setStyleSheet("color: #1a3d8f");
        lblFieldLabel.insert(index, l);
        return l;
    };
    auto *keys = new QGridLayout;
    // The order here is the order on screen; the number is only the key in lblFieldLabel and has
    // no bearing on position.
    const std::pair<int, const char *> legends[] = {
        {19, "F2 - &Add New"}, {20, "F3 - &Save"}, {21, "F4 - &Cancel"}, {22, "F5 - &Print"},
        {27, "F6 - Searc&h"}, {30, "F7 - &Delete"}, {31, "F8 - Edit"}, {32, "F9 - Patient List"},
        {44, "F1 - Doctor List"}, {41, "F12 - More in Prev&ious Bill"}, {48, "F11 - Edit Bill No,Date or Party"},
        {23, "F11 - Loose Sale"}, {33, "CTRL+ T - Add new item"}, {1, "Ctrl+R - Edit Rate"},
        {46, "Ctrl+V - Edit VAT"}, {47, "Ctrl+D - Edit Discount"}, {45, "Ctrl+D - Doctor List"}};
    int k = 0;
    for (const auto &[index, text] : legends) {
        // Nine legends to a row: the ninth (k = 8) lands in row 0, column 8, and the tenth (k = 9)
        // in row 1, column 0.
        keys->addWidget(legend(index, text), k / 9, k % 9);
        ++k;
    }
    root->addLayout(keys);

    // Must precede wireHandlers, which connects to signals of Frame1 and Frame2.
    buildFrames();
    buildKeys();
    wireHandlers();

    // Design state: header and line boxes off until a bill is started.
    for (QWidget *w : {static_cast<QWidget *>(txtdoc_no), static_cast<QWidget *>(Txtdt),
                       static_cast<QWidget *>(List1), static_cast<QWidget *>(Dc1Party),
                       static_cast<QWidget *>(DcDoctor), static_cast<QWidget *>(TxtBarCode),
                       static_cast<QWidget *>(TxtSaltName), static_cast<QWidget *>(Dc3Item),
                       static_cast<QWidget *>(DcBatchNo), static_cast<QWidget *>(TxtBatchNo_Mannual),
                       static_cast<QWidget *>(TxtExpMthYear), static_cast<QWidget *>(txtpack),
                       static_cast<QWidget *>(txtqty), static_cast<QWidget *>(TxtMrp),
                       static_cast<QWidget *>(txtrate), static_cast<QWidget *>(txtamt),
                       static_cast<QWidget *>(TxtDisc_per), static_cast<QWidget *>(TxtDisc_amt),
                       static_cast<QWidget *>(TxtVat_Per), static_cast<QWidget *>(TxtVat_Amt),
                       static_cast<QWidget *>(txtpurchrate), static_cast<QWidget *>(TxtNet_amt)})
        w->setEnabled(false);
}

// Lays the header out in one grid row, with c as the next free column. The calls must stay in
// screen order, because each takes its columns from where the one before stopped.
void frmretailsale_1::buildHeader(QGridLayout *g)
{
    txtdoc_no = box(this, "txtdoc_no", 110);
    BoxText::limit(txtdoc_no, 12);
    Txtdt = box(this, "Txtdt", 110);
    Txtdt->setPlaceholderText("dd/mm/yyyy");
    List1 = new QComboBox(this);
    List1->setObjectName("List1");
    List1->setEditable(true);
    // Text can be typed into the list's box, but Enter does not add it as an entry, so the entries
    // stay those that fillBillTypes put there.
    List1->setInsertPolicy(QComboBox::NoInsert);
    List1->setMinimumWidth(100);
    DcDoctor = box(this, "DcDoctor");
    Dc1Party = box(this, "Dc1Party");
    txtusername = box(this, "txtusername");
    // Put in no layout and kept hidden: it only carries the login name that Form_Load writes and
    // ClearBill removes.
    txtusername->setVisible(false);
    cmdmass = button(this, "cmdmass", "Add Pat&ient");
    cmdmass->setFocusPolicy(Qt::NoFocus);

    int c = 0;
    // Each call uses two columns, the label's and the box's, and the stretch goes to the box's.
    // The five calls fill columns 0 to 9, so Doctor's box in column 7 and the party's in column 9
    // share spare width 2 to 3, and the button follows in column 10.
    auto put = [&](const char *label, QWidget *w, int stretch = 0) {
        g->addWidget(new QLabel(QString::fromUtf8(label), this), 0, c++);
        g->addWidget(w, 0, c);
        g->setColumnStretch(c++, stretch);
    };
    put("Bill No.", txtdoc_no);
    put("Bill Date", Txtdt);
    put("Type", List1);
    put("Doctor", DcDoctor, 2);
    put("Party Name", Dc1Party, 3);
    g->addWidget(cmdmass, 0, c++);

    // The stock of the medicine on the line stands at the top right, where the amounts of the line
    // leave no room for it.
    auto stock = [&](int captionIndex, const char *caption, int valueIndex) {
        auto *cap = new QLabel(QString::fromUtf8(caption), this);
        cap->setObjectName(QStringLiteral("lblFieldLabel(%1)").arg(captionIndex));
        lblFieldLabel.insert(captionIndex, cap);
        // Empty until a medicine is chosen (the form's "." placeholder would read as a figure).
        auto *v = new QLabel(this);
        v->setObjectName(QStringLiteral("lblFieldLabel(%1)").arg(valueIndex));
        v->setMinimumWidth(50);
        v->setStyleSheet("color: #a00000; font-weight: bold");
        lblFieldLabel.insert(valueIndex, v);
        g->addWidget(cap, 0, c++);
        g->addWidget(v, 0, c++);
    };
    // The last argument is the key under which the figure's label is later found: 14 for "O.
    // Stock", 15 for "C. Stock".
    stock(12, "O. Stock :", 14);
    stock(13, "C. Stock :", 15);
}

// Builds the line's boxes in two rows. The first places medicine, discount, batch and expiry by
// grid column; the second is a layout of its own, so the widths of the amounts do not follow the
// columns above.
void frmretailsale_1::buildLine(QGridLayout *g)
{
    TxtBarCode = box(this, "TxtBarCode", 120);
    TxtSaltName = box(this, "TxtSaltName", 160);
    Dc3Item = new DataCombo(this);
    Dc3Item->setObjectName("Dc3Item");
    Dc3Item->setMinimumWidth(280);
    TxtDisc_per = box(this, "TxtDisc_per", 60);
    TxtBatchNo_Mannual = box(this, "TxtBatchNo_Mannual", 110);
    DcBatchNo = new DataCombo(this);
    DcBatchNo->setObjectName("DcBatchNo");
    DcBatchNo->setMinimumWidth(150);
    TxtExpMthYear = new MaskedBox("##/####", this);
    TxtExpMthYear->setObjectName("TxtExpMthYear");
    // Seven is the length of the mask: two places, the slash and four places. Change both
    // together.
    TxtExpMthYear->setMaxLength(7);
    TxtExpMthYear->setMaximumWidth(80);
    TxtExpiryDate = box(this, "TxtExpiryDate");
    TxtExpiryDate->setVisible(false);
    TxtExpiryDate->setEnabled(false);

    txtpack = box(this, "txtpack", 80);
    txtqty = box(this, "txtqty", 70);
    TxtMrp = box(this, "TxtMrp", 80);
    txtrate = box(this, "txtrate", 80);
    txtamt = box(this, "txtamt", 90);
    TxtDisc_amt = box(this, "TxtDisc_amt", 80);
    TxtVat_Per = box(this, "TxtVat_Per", 60);
    TxtVat_Amt = box(this, "TxtVat_Amt", 80);
    txtpurchrate = box(this, "txtpurchrate", 80);
    TxtNet_amt = box(this, "TxtNet_amt", 100);
    TxtNet_amt->setStyleSheet("font-weight: bold");

    auto label = [this](const char *text) { return new QLabel(QString::fromUtf8(text), this); };
    int c = 0;
    for (auto [text, w] : {std::pair<const char *, QWidget *>{"BCode", TxtBarCode}, {"Item", TxtSaltName}}) {
        g->addWidget(label(text), 0, c++);
        g->addWidget(w, 0, c++);
    }
    g->addWidget(Dc3Item, 0, c, 1, 3);
    // Steps past the three columns the medicine list spans: it starts at column 4, so "Disc %"
    // begins at column 7.
    c += 3;
    for (auto [text, w] : {std::pair<const char *, QWidget *>{"Disc %", TxtDisc_per}, {"Batch No.", TxtBatchNo_Mannual}}) {
        g->addWidget(label(text), 0, c++);
        g->addWidget(w, 0, c++);
    }
    // The batch list covers columns 11 and 12. The increment here passes the first and the next
    // statement the second, so the expiry label lands in column 13.
    g->addWidget(DcBatchNo, 0, c++, 1, 2);
    c++;
    g->addWidget(label("Exp. Date"), 0, c++);
    g->addWidget(TxtExpMthYear, 0, c++);

    auto *unit = label("Unit :");
    unit->setObjectName("lblFieldLabel(34)");
    // Stored under 34 because Form_Load writes the sale unit through that key; until then the
    // label reads "Unit :".
    lblFieldLabel.insert(34, unit);
    c = 0;
    const std::pair<const char *, QWidget *> amounts[] = {
        {"Packing", txtpack}, {"Qty.", txtqty}, {"MRP / Rate", TxtMrp}, {"Rate", txtrate}, {"Amount", txtamt},
        {"Disc Amt.", TxtDisc_amt}, {"Tax %", TxtVat_Per}, {"Tax Amt.", TxtVat_Amt}, {"P. Rate", txtpurchrate},
        {"Net Amt", TxtNet_amt}};
    // Each box wide enough for the figures it holds (rates per pack to 9999.99, a line's amounts to
    // 99999.99), and the whole row still within a 1280-pixel screen.
    auto fit = [](QLineEdit *b, const char *widest) {
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QString::fromLatin1(widest)) + 16);
        // Keeps the cap from falling below the new minimum. For txtqty, capped at 70, a text 40
        // pixels wide gives a minimum of 56 and leaves the cap at 70; one 60 pixels wide gives 76
        // for both.
        b->setMaximumWidth(std::max(b->maximumWidth(), b->minimumWidth()));
    };
    fit(txtpack, "1X100");
    fit(txtqty, "9999");
    fit(TxtVat_Per, "28.5");
    for (QLineEdit *b : {TxtMrp, txtrate, txtpurchrate})
        fit(b, "9999.99");
    for (QLineEdit *b : {txtamt, TxtDisc_amt, TxtVat_Amt, TxtNet_amt})
        fit(b, "99999.99");
    auto *row2 = new QHBoxLayout;
    for (const auto &[text, w] : amounts) {
        row2->addWidget(label(text));
        row2->addWidget(w);
        // The unit belongs to the quantity, so its label is slipped in right after that box
        // instead of being an entry of its own in the table.
        if (w == txtqty) row2->addWidget(unit);
    }
    row2->addStretch();
    g->addLayout(row2, 1, 0, 1, c ? c : 18);
    // Column 4 is where the medicine list starts, after two labels and two boxes in columns 0 to
    // 3, so the list gains the width when the window grows.
    g->setColumnStretch(4, 1);
}

// Creates the popups outside the layouts, so showing one does not shift the boxes beneath it. The
// closing loop uses all six frames and has to stay after the makeFrames calls and the two frames
// created here.
void frmretailsale_1::buildFrames()
{
    // The popups float over the screen at one place (Form_Activate), hidden until a key shows them.
    FrPartyList = new QGroupBox(this);
    FrPartyList->setObjectName("FrPartyList");
    auto *pl = new QVBoxLayout(FrPartyList);
    Dc1PartyList = new DataList(FrPartyList);
    Dc1PartyList->setObjectName("Dc1PartyList");
    pl->addWidget(Dc1PartyList);
    FrPartyList->resize(260, 260);
    // A twip is 1/1440 of an inch, so at 96 pixels to the inch this point is 416 by 72 pixels.
    FrPartyList->move(Twips::toPixels(6240), Twips::toPixels(1080));

    makeFrames(BillScreenConfig::BillChangeFrame);
    makeFrames(BillScreenConfig::MoreSaveFrame);

    Frame2 = new BuyerDoctorListFrame(this);
    Frame1 = new ChangeDateFrame(this, this);

    makeFrames(BillScreenConfig::SearchFrame);

    for (QWidget *f : {static_cast<QWidget *>(FrPartyList), static_cast<QWidget *>(FrBillNo),
                       static_cast<QWidget *>(FrameSave), static_cast<QWidget *>(Frame2),
                       static_cast<QWidget *>(Frame1), static_cast<QWidget *>(FrameSearch)}) {
        // The frames lie over other boxes, which would show through without a filled background.
        f->setAutoFillBackground(true);
        f->setStyleSheet("QGroupBox { background: #fff8dc; border: 2px solid #8a6d1a; margin-top: 14px; "
                         "font-weight: bold } QGroupBox::title { subcontrol-origin: margin; left: 8px }");
        f->hide();
    }
}

// Prepares the opened screen in one trapped block, so a step that throws leaves the ones below it
// undone. New steps belong after those whose results they need: the connection before any query,
// EntryKind before fillBillTypes.
void frmretailsale_1::Form_Load()
{
    Trap::silent([this] {
        MdlKorvane::OpenConnection();
        ItemRefresh();
        SaleUnit = "Loose";
        lblFieldLabel[34]->setText("Loose");
        FrPartyList->move(FrPartyList->x(), Twips::toPixels(1080));
        Dc1PartyList->setRowSource(BuyerDoctorBook::buyers(), "emp_id");
        // Copies the shared mode into the screen's own field; from here on a menu that changes
        // EntryMode does not alter the bill being entered.
        EntryKind = kindOf(MdlKorvane::EntryMode);
        fillBillTypes();
        cmdedit->setEnabled(MdlKorvane::IsAdmin());
        DesignGrid();
        BatchManual = requiredChoice("BNMS");
        SaltSearch = requiredChoice("ISOS");
        CompanySearch = requiredChoice("ISOC");
        QSqlQuery lines = Sql::exec(BillLinesSql);
        // With no row, or a null first line, the three shared lines keep their earlier values. A
        // null second or third line becomes an empty string.
        if (lines.next() && !lines.value(0).isNull()) {
            MdlKorvane::BillLine1 = lines.value(0).toString();
            MdlKorvane::BillLine2 = lines.value(1).toString();
            MdlKorvane::BillLine3 = lines.value(2).toString();
        }
        txtusername->setText(MdlKorvane::LoginUser);
        QSqlQuery gst = Sql::exec(SetupChoiceSql, {{":code", QStringLiteral("GSTRETB")}});
        // This setting is optional: a missing row leaves GstChoice empty and the load goes on.
        GstChoice = gst.next() ? gst.value(0).toString() : QString();
        // Taken once at load, so it tells whether sales existed when the screen opened, not
        // whether they exist now.
        saleHadRows = Sql::scalar(AnySaleSql).toInt() > 0;
        book.recomputeAll();
    });
}

// The comparison is exact and case-sensitive: "R" stays "R", while "r" or an empty mode gives "P".
QString frmretailsale_1::kindOf(const QString &entryMode)
{
    if (entryMode == "R" || entryMode == "E") return entryMode;
    return QStringLiteral("P");
}

// A return starts with no type chosen, so the operator has to pick one; a sale and an estimate
// both start on "Cash". EntryKind must be set before the call.
void frmretailsale_1::fillBillTypes()
{
    List1->clear();
    if (EntryKind == "R") {
        List1->addItems({"Return", "Cash"});
        List1->setCurrentIndex(-1);
    } else {
        List1->addItems({"Cash", "Credit", "Estimate"});
        List1->setCurrentIndex(0);
    }
}

void frmretailsale_1::takeKind(const QString &kind)
{
    // Opening the screen again for the same kind leaves the bill on it untouched.
    if (kind == EntryKind) return;
    // The bill on screen was started for the other kind: it is dropped (its saved lines stay, as when
    // the screen is closed), so no line of it is ever stored as the new kind.
    Trap::lastError(EntryErrorTitle, [&] {
        EntryKind = kind;
        MoreEntry.clear();
        for (QWidget *f : {static_cast<QWidget *>(FrPartyList), static_cast<QWidget *>(FrBillNo),
                           static_cast<QWidget *>(FrameSave), static_cast<QWidget *>(Frame2),
                           static_cast<QWidget *>(Frame1), static_cast<QWidget *>(FrameSearch)})
            f->hide();
        ClearBill();
        VsFlex->clearTotals();
        VsFlex->clearRows();
        MdlKorvane::RetailSale1FieldsOff();
        MdlKorvane::RetailSale1BrowseButtons();
        // Has to come after ClearBill, which sets the list to no choice. Going from "R" to "P",
        // this call brings in the sale types and selects "Cash"; in the other order the box would
        // end up blank.
        fillBillTypes();
    });
}

// Empties the screen much as takeKind does, but keeps EntryKind, the entries of the type list and
// the state of the buttons, since the kind of bill has not changed.
void frmretailsale_1::billChanged()
{
    // The moved bill is no more under the number its lines were shown with: they go with it.
    ClearBill();
    VsFlex->clearTotals();
    VsFlex->clearRows();
    MdlKorvane::RetailSale1FieldsOff();
}

void frmretailsale_1::forgetBillInHand()
{
    billInHand.clear();
    dropBill();
}

// Runs at each activation and puts five popups back at their common place. FrPartyList is left out
// because buildFrames and Form_Load give it its own, slightly higher position.
void frmretailsale_1::Form_Activate()
{
    Trap::procedure("Form_Activate", [this] {
        const QPoint at(Twips::toPixels(6240), Twips::toPixels(1200));
        for (QWidget *f : {static_cast<QWidget *>(FrBillNo), static_cast<QWidget *>(FrameSave),
                           static_cast<QWidget *>(Frame2), static_cast<QWidget *>(Frame1),
                           static_cast<QWidget *>(FrameSearch)})
            f->move(at);
    });
}

void frmretailsale_1::ItemRefresh()
{
    // Every medicine, read when the list is first looked at, not while the screen opens.
    Trap::procedure("ItemRefresh", [this] {
        // Only the function is handed over here, and the query is made when it is called. The list
        // shows ItemDesc, while item_nm is the bound value that chosenItem returns.
        Dc3Item->setRowSourceLater([] { return ItemLookup::listQuery(); }, "ItemDesc", "item_nm");
    });
}

void frmretailsale_1::DesignGrid()
{
    Trap::lastError(EntryErrorTitle, [this] { VsFlex->layOut(); });
}

// Empties header, line and totals and then ends the bill in hand, so it must not be used between
// two lines of one bill; ClearLine is for that.
void frmretailsale_1::ClearBill()
{
    Trap::lastError(EntryErrorTitle, [this] {
        // A local object, so it stays in force until the block ends and covers all the clearing
        // below.
        const QuietFocus quiet(this);
        // The bill the More / Save box asked about is gone with the boxes.
        FrameSave->withdraw();
        TxtSaltName->clear();
        txtusername->clear();
        txtdoc_no->clear();
        Txtdt->clear();
        List1->setCurrentIndex(-1);
        // The box is editable, so typed text that matches no entry has to go as well as the chosen
        // index.
        List1->setEditText(QString());
        DcDoctor->clear();
        Dc1Party->clear();
        Dc3Item->setText(QString());
        DcBatchNo->setText(QString());
        TxtExpiryDate->clear();
        TxtExpMthYear->clear();
        for (QLineEdit *b : {TxtVat_Per, TxtVat_Amt, txtqty, txtrate, txtamt, TxtNet_amt, txtpurchrate, TxtMrp,
                             TxtDisc_per, TxtDisc_amt})
            b->clear();
        MdlKorvane::EditMode.clear();
        TxtGBillAmount->clear();
        TxtGTaxAmount->clear();
        TxtGDisc->clear();
        SaleUnit = "Loose";
        TxtBarCode->clear();
        TxtBatchNo_Mannual->clear();
        // The batches listed belong to the medicine just removed; left in place, one of them could
        // be chosen for the next medicine.
        DcBatchNo->clearRowSource();
        // Reset together with storedClicked: a stored line still remembered here would be the one
        // the next save changes, and the flag would make F7 delete it although its boxes are
        // empty.
        inBoxes.clear();
        storedClicked = false;
        // Whatever emptied the screen (finish, delete, change, a new bill) ended the bill in hand.
        forgetBillInHand();
    });
}

// Leaves the bill's number, date, type, doctor, party, totals and the bill in hand as they are, so
// the next line goes into the same bill.
void frmretailsale_1::ClearLine()
{
    Trap::lastError(EntryErrorTitle, [this] {
        const QuietFocus quiet(this);
        // The line the More / Save box asked about is gone with the boxes.
        FrameSave->withdraw();
        TxtBarCode->clear();
        TxtSaltName->clear();
        Dc3Item->setText(QString());
        DcBatchNo->setText(QString());
        TxtExpiryDate->clear();
        TxtExpMthYear->clear();
        for (QLineEdit *b : {TxtVat_Per, TxtVat_Amt, txtqty, txtrate, txtamt, TxtNet_amt, txtpurchrate})
            b->clear();
        MdlKorvane::EditMode.clear();
        for (QLineEdit *b : {TxtDisc_amt, TxtBatchNo_Mannual, TxtMrp, TxtDisc_per}) b->clear();
        DcBatchNo->clearRowSource();
        inBoxes.clear();
        storedClicked = false;
    });
}

// Goes by the selected row and not by the text in the box, so typed text that selects no row
// counts as no medicine.
QString frmretailsale_1::chosenItem() const
{
    const int row = Dc3Item->selectedRow();
    return row >= 0 ? Dc3Item->listBound(row) : QString();
}

// Connects the widgets to their handlers, once, from the constructor. Enter, leaving and arriving
// are registered separately, so a box may have all three: Enter in the batch box moves the focus
// to the batch list, and that move in turn makes the batch box's leave step due.
void frmretailsale_1::wireHandlers()
{
    // The button starts a new bill as F2 does: the bill and line on the screen go first.
    connect(cmdadd, &QPushButton::clicked, this, fromAnyBox([this] { NewBill(); }));
    connect(cmdsave, &QPushButton::clicked, this, [this] { CmdSave_Click(); });
    connect(cmdcan, &QPushButton::clicked, this, [this] { cmdcan_Click(); });
    connect(cmdedit, &QPushButton::clicked, this, [this] { cmdedit_Click(); });
    connect(cmdclose, &QPushButton::clicked, this, [this] { cmdclose_Click(); });
    connect(cmdsearch, &QPushButton::clicked, this, [this] { cmdsearch_Click(); });
    connect(CMDMORE, &QPushButton::clicked, this, [this] { CMDMORE_Click(); });
    connect(Cmdeditmore, &QPushButton::clicked, this, [this] { Cmdeditmore_Click(); });
    connect(Cmdprint, &QPushButton::clicked, this, [this] { Cmdprint_Click(); });
    connect(cmdmass, &QPushButton::clicked, this, [this] { cmdmass_Click(); });
    connect(Frame2, &BuyerDoctorListFrame::buyerPicked, this, [this](const QString &buyer) { DcParty_DblClick(buyer); });
    connect(Frame2, &BuyerDoctorListFrame::doctorPicked, this, [this](const QString &doctor) { DcList_DblClick(doctor); });
    connect(Frame1, &ChangeDateFrame::dateChosen, this, [this](const QString &date) { Txtdt->setText(date); });
    connect(VsFlex, &FlexGrid::rowClicked, this, [this](int row) { VsFlex_Click(row); });
    connect(VsFlex, &FlexGrid::rowDoubleClicked, this, [this](int row) { VsFlex_DblClick(row); });
    // textChanged also fires when code changes the text, such as clearing a box that holds
    // something, so this handler and the next must cope with an empty box.
    connect(TxtBarCode, &QLineEdit::textChanged, this, [this] { TxtBarCode_Change(); });
    connect(TxtSaltName, &QLineEdit::textChanged, this, [this] { TxtSaltName_Change(); });

    // The pointer is copied when go is called, not when Enter is pressed, so the target box must
    // already exist at this point.
    auto go = [](QWidget *to) { return [to] { Trap::lastError(EntryErrorTitle, [to] { to->setFocus(); }); }; };
    onEnter(Txtdt, [this] { Txtdt_KeyPress(); });
    onEnter(List1, [this] { List1_KeyPress(); });
    onEnter(DcDoctor, [this] { DcDoctor_KeyPress(); });
    onEnter(Dc1Party, [this] { Dc1Party_KeyPress(); });
    onEnter(Dc1PartyList, [this] { Dc1PartyList_KeyPress(); });
    onEnter(TxtBarCode, [this] { TxtSaltName->setFocus(); });
    onEnter(TxtSaltName, go(Dc3Item));
    onEnter(Dc3Item, [this] { Dc3Item_KeyPress(); });
    onEnter(TxtDisc_per, [this] {
        // The focus moves on only when the discount passes the check; otherwise the operator stays
        // in the box.
        if (DiscountCheck::typed(TxtDisc_per, LastErrorTitle)) TxtBatchNo_Mannual->setFocus();
    });
    onEnter(TxtBatchNo_Mannual, go(DcBatchNo));
    onEnter(DcBatchNo, [this] { DcBatchNo_KeyPress(); });
    onEnter(TxtExpMthYear, go(txtqty));
    onEnter(txtqty, [this] { txtqty_KeyPress(); });
    onEnter(TxtMrp, [this] {
        // Entered makes the More / Save question come up each time, whereas the leave step further
        // down uses the default, Left, which asks again only after a value has changed.
        Trap::lastError(EntryErrorTitle, [this] { TxtMrp_LostFocus(MoreSaveFrame::Asked::Entered); });
    });
    onEnter(txtrate, [this] {
        // Calls lineArithmetic directly so that it can pass Entered, along with the box that gets
        // the focus back if the question is closed with X.
        Trap::lastError(EntryErrorTitle, [this] { lineArithmetic(txtrate, MoreSaveFrame::Asked::Entered); });
    });
    onEnter(TxtVat_Per, [this] {
        // Tax leads back to the rate, where Enter then works out the line with the new per cent.
        Trap::procedure("TxtVat_Per_KeyPress", [this] { txtrate->setFocus(); });
    });

    onLeave(txtdoc_no, [this] {
        // The check is skipped for a disabled box, because switching the fields off also takes the
        // focus away and there is then no number to validate. A refused number brings the focus
        // back.
        if (txtdoc_no->isEnabled() && !txtdoc_no_Validate()) txtdoc_no->setFocus();
    });
    onLeave(Txtdt, [this] { Txtdt_LostFocus(); });
    onLeave(List1, [this] { List1_LostFocus(); });
    onLeave(DcDoctor, [this] { DcDoctor_LostFocus(); });
    onLeave(Dc1Party, [this] { Dc1Party_LostFocus(); });
    onLeave(Dc3Item, [this] { Dc3Item_LostFocus(); });
    onLeave(TxtBatchNo_Mannual, [this] { TxtBatchNo_Mannual_LostFocus(); });
    onLeave(DcBatchNo, [this] { DcBatchNo_LostFocus(); });
    // Shares its handler with the leave step, so picking a batch and then leaving the list runs it
    // twice; the second run must do no harm.
    connect(DcBatchNo, &DataCombo::rowChosen, this, [this] { DcBatchNo_LostFocus(); });
    onLeave(TxtExpMthYear, [this] { TxtExpMthYear_LostFocus(); });
    onLeave(txtqty, [this] { txtqty_LostFocus(); });
    onLeave(TxtMrp, [this] { TxtMrp_LostFocus(); });
    onLeave(txtrate, [this] { txtrate_LostFocus(); });
    onArrive(txtrate, [this] { txtrate_GotFocus(); });
    onArrive(TxtVat_Per, [this] { TxtVat_Per_GotFocus(); });

    // The order Enter and Tab walk, as the configuration names the fields.
    chainFields();
}
