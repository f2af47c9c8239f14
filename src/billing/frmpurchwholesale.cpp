#include "frmpurchwholesale.h"

#include "billing/billchangeframe.h"
#include "billing/keptlist.h"
#include "billing/billlinesgrid.h"
#include "billing/billscreenkeys.h"
#include "billing/billsearchframe.h"
#include "billing/moresaveframe.h"
#include "core/appevents.h"
#include "core/billrights.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/ui/boxtext.h"
#include "platform/ui/datalist.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

using namespace MdlKorvane;

namespace
{
// The plan's party table: suppliers ("party") or buyers ("masemp").
const char *Parties = "SELECT emp_id FROM %1 ORDER BY emp_id";

QString kindFromEntryMode()
{
    if (EntryMode == "R" || EntryMode == "S") return EntryMode;
    return QStringLiteral("P");
}

// A key legend shows the letter after "&" underlined, as a menu does, never the "&" itself.
QLabel *keyLegend(const QString &legend, QWidget *parent)
{
    QString shown = legend.toHtmlEscaped();
    shown.replace(QRegularExpression(QStringLiteral("&amp;(.)")), QStringLiteral("<u>\\1</u>"));
    auto *l = new QLabel(shown, parent);
    l->setTextFormat(Qt::RichText);
    return l;
}

// Where the pop-up frames stand over the screen, in twips from its top left corner.
constexpr int FrameLeft = 5000, SearchLeft = 4000, FrameTop = 1200;
} // namespace

// Said when a round-off box holds something that is not an amount.
const QString FrmPurchWholeSale::SplDiscRefused = QStringLiteral("Other Discount Amount must be a number.");
const QString FrmPurchWholeSale::RoundRefused = QStringLiteral("Rounding Amount must be a number.");

FrmPurchWholeSale::FrmPurchWholeSale(BillScreenConfig screenConfig, QWidget *parent)
    : BillScreen(std::move(screenConfig), parent)
{
    resize(1340, 720);
    buildControls();
    buildKeys();
}

FrmPurchWholeSale::~FrmPurchWholeSale() = default;

void FrmPurchWholeSale::buildControls()
{
    auto *grid = new QGridLayout(this);
    int row = 0, col = 0;
    auto place = [&](const QString &label, QWidget *w, int span = 1) {
        if (!label.isEmpty()) {
            auto *l = new QLabel(label, this);
            l->setBuddy(w); // a screen without the box hides its label with it
            grid->addWidget(l, row, col++);
        }
        grid->addWidget(w, row, col, 1, span);
        col += span;
        if (col >= 10) {
            ++row;
            col = 0;
        }
    };
    // A box's length limits what the operator types; what the program sets is shown whole.
    auto box = [this](const char *name, int maxLength = 0) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        if (maxLength) BoxText::limit(e, maxLength);
        return e;
    };
    auto masked = [this](const char *name, const char *mask) {
        auto *e = new MaskedBox(QString::fromLatin1(mask), this);
        e->setObjectName(name);
        return e;
    };
    auto list = [this](const char *name) {
        auto *l = new DataList(this);
        l->setObjectName(name);
        return l;
    };

    // Created in the tab order of the fields.
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->addItems({"Cash", "Credit"});
    Txtdt = masked("Txtdt", "##/##/####");
    txtdoc_no = box("txtdoc_no", 20);
    TxtPartySearch = box("TxtPartySearch");
    Dc1Party = list("Dc1Party");
    TxtBarCode = box("TxtBarCode", 35);
    Text1 = box("Text1");
    TxtReturninSameBill = box("TxtReturninSameBill");
    Dc3Item = list("Dc3Item");
    txtdisc_per = box("txtdisc_per");
    txtbatch_no = box("txtbatch_no", 25);
    TxtExpMthYear = masked("TxtExpMthYear", "##/####");
    TxtPack = box("TxtPack", 2);
    TxtMrp = box("TxtMrp", 10);
    txtcase = box("txtcase", 2);
    TxtDeal_Qty = box("TxtDeal_Qty", 2);
    txtqty = box("txtqty");
    TxtSRate = box("TxtSRate");
    txtrate = box("txtrate");
    txtst_per = box("txtst_per");
    TxtHSN = box("TxtHSN");
    List2 = new QListWidget(this);
    List2->setObjectName("List2");
    List2->addItems({"C Form", "3B Form", "31 Form"});
    // Most bills need no form: a Tab or Enter through the list keeps it empty.
    leaveUnchosen(List2);
    TxtExpiryDt = masked("TxtExpiryDt", "##/##/####");
    TxtExpiryDt->setVisible(false);
    txtTpt = box("txtTpt");
    Txtlr_no = box("Txtlr_no");
    Txtlr_dt = masked("Txtlr_dt", "##/##/####");
    TxtAutoNo = box("TxtAutoNo");
    for (QWidget *w : {static_cast<QWidget *>(txtTpt), static_cast<QWidget *>(Txtlr_no),
                       static_cast<QWidget *>(Txtlr_dt), static_cast<QWidget *>(TxtAutoNo)})
        w->setVisible(false);
    TxtAmt = box("TxtAmt");
    TxtDisc_Amt = box("TxtDisc_Amt");
    txtTaxamt = box("txtTaxamt");
    txtnet_amt = box("txtnet_amt");
    txtfamt = box("txtfamt");
    TxtGDisc = box("TxtGDisc");
    TxtGTaxAmount = box("TxtGTaxAmount");
    TxtGBillAmount = box("TxtGBillAmount");
    for (QLineEdit *e :
         {TxtAmt, TxtDisc_Amt, txtTaxamt, txtnet_amt, txtfamt, TxtGDisc, TxtGTaxAmount, TxtGBillAmount})
        e->setEnabled(false);
    // However the window is sized, each box keeps the room for the longest figure it shows.
    const std::pair<QLineEdit *, const char *> widest[] = {
        {txtdoc_no, "INV/2026/12345"}, {txtdisc_per, "12.50"},
        {txtbatch_no, "BX2026A123"},   {TxtPack, "1X10"},
        {TxtMrp, "12345.67"},          {txtcase, "999"},
        {TxtDeal_Qty, "999"},          {txtqty, "-123456"},
        {TxtSRate, "12345.67"},        {TxtHSN, "30049099"},
        {txtrate, "12345.67"},         {txtst_per, "28.5"},
        {TxtAmt, "-1234567.89"},       {TxtDisc_Amt, "123456.78"},
        {txtTaxamt, "123456.78"},      {txtnet_amt, "-1234568"},
        {txtfamt, "123456789"},        {TxtGDisc, "123456.78"},
        {TxtGTaxAmount, "123456.78"},  {TxtGBillAmount, "12345678.90"}};
    for (const auto &[e, text] : widest)
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString::fromLatin1(text)) + 16);
    ErrorMsg = new QLabel(this);
    ErrorMsg->setObjectName("ErrorMsg");

    place("Type", List1);
    place("Date", Txtdt);
    place("No.", txtdoc_no);
    place("Party Name", TxtPartySearch);
    place("", Dc1Party, 2);
    ++row, col = 0;
    place("Bar Code", TxtBarCode);
    place("Item Name", Text1);
    place("", TxtReturninSameBill);
    place("", Dc3Item, 3);
    ++row, col = 0;
    place("Disc. %", txtdisc_per);
    place("Batch No.", txtbatch_no);
    place("Expiry Dt.", TxtExpMthYear);
    place("Packing", TxtPack);
    place("MRP", TxtMrp);
    place("Case", txtcase);
    place("Deal", TxtDeal_Qty);
    place("Qty.", txtqty);
    place("SRate", TxtSRate);
    place("HSN", TxtHSN);
    place("Rate", txtrate);
    place(" Tax %", txtst_per);
    place("Form Req.", List2);
    ++row, col = 0;
    place("Amount", TxtAmt);
    place("Disc. Amt.", TxtDisc_Amt);
    place("Tax Amount", txtTaxamt);
    place("Net Amount", txtnet_amt);
    place("Grand Total", txtfamt);
    ++row, col = 0;
    place("Grand Total :", TxtGDisc);
    place("", TxtGTaxAmount);
    place("", TxtGBillAmount);
    auto *message = new QGroupBox(QStringLiteral("Message Area"), this);
    (new QVBoxLayout(message))->addWidget(ErrorMsg);
    place("", message, 3);
    ++row, col = 0;

    grid->addWidget(makeLinesGrid(), ++row, 0, 1, 12);

    LblSplDisc = new QLabel("--", this);
    LblSplDisc->setObjectName("LblSplDisc");
    LblRAmt = new QLabel("--", this);
    LblRAmt->setObjectName("LblRAmt");
    LblBAmtAfterRound = new QLabel("--", this);
    LblBAmtAfterRound->setObjectName("LblBAmtAfterRound");
    ++row, col = 0;
    if (config.has(BillScreenConfig::RoundFrame)) {
        if (config.roundHasSplDisc)
            place("Spl Discount:", LblSplDisc);
        else
            LblSplDisc->hide();
        place("Round Amount (+ -):", LblRAmt);
        place(config.afterRoundCaption, LblBAmtAfterRound);
        ++row, col = 0;
    } else {
        for (QLabel *l : {LblSplDisc, LblRAmt, LblBAmtAfterRound})
            l->hide();
    }
    for (const QString &legend : config.legends)
        place("", keyLegend(legend, this));

    // Pop-up frames, laid over the screen.
    makeFrames();
    FrameRound = new QGroupBox(QStringLiteral("Round"), this);
    FrameRound->setObjectName("FrameRound");
    auto *rl = new QGridLayout(FrameRound);
    TxtSplDisc = new QLineEdit("0", FrameRound);
    TxtSplDisc->setObjectName("TxtSplDisc");
    TxtRound = new QLineEdit("0", FrameRound);
    TxtRound->setObjectName("TxtRound");
    LblRound = new QLabel(". ", FrameRound);
    LblRound->setObjectName("LblRound");
    Command8 = new QPushButton("X", FrameRound);
    Command8->setObjectName("Command8");
    rl->addWidget(Command8, 0, 1);
    if (config.roundHasSplDisc) {
        rl->addWidget(new QLabel("Other Discount Amount", FrameRound), 1, 0);
        rl->addWidget(TxtSplDisc, 1, 1);
    } else {
        TxtSplDisc->hide();
    }
    rl->addWidget(new QLabel("Rounding Amount", FrameRound), 2, 0);
    rl->addWidget(TxtRound, 2, 1);
    rl->addWidget(new QLabel("Total Bill Amount is: ", FrameRound), 3, 0);
    rl->addWidget(LblRound, 3, 1);
    FrameRound->hide();
    connect(Command8, &QPushButton::clicked, FrameRound, &QWidget::hide);
    buildFrameLook();
    // The boxes' own focus and key steps (see eventFilter); the masked boxes keep their own rule.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (!qobject_cast<MaskedBox *>(e)) e->installEventFilter(this);

    connect(VsFlex, &FlexGrid::rowPicked, this, [this](int r) { VsFlex_Click(r); });
    connect(VsFlex, &FlexGrid::rowDoubleClicked, this, [this](int) { VsFlex_DblClick(); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(TxtBarCode, &QLineEdit::textChanged, this, [this] { TxtBarCode_Change(); });
    connect(TxtPartySearch, &QLineEdit::textChanged, this, [this] { TxtPartySearch_Change(); });
}

void FrmPurchWholeSale::billChanged()
{
    // The bill on the screen is no more under the number and date the boxes may still show: its lines
    // and totals go with it, and the operator finds it again by the search under its new number.
    dropBill();
    ClearBill();
    VsFlex->clearRows();
    clearTotals();
    switchFields(false);
}

void FrmPurchWholeSale::moreAnswered(MoreSaveFrame::Answer a)
{
    // Y keeps the bill open for another line; N and Escape finish it. Each answer saves the line.
    if (a == MoreSaveFrame::Answer::More)
        MoreEntry = "Y";
    else
        MoreEntry.clear();
    CmdSave_Click();
}

void FrmPurchWholeSale::billPicked(const BillKey &b)
{
    BillDate = Dates::show(b.dt);
    BillNo = b.docNo;
    BillParty = b.party;
    LoadBill();
}

void FrmPurchWholeSale::buildFrameLook()
{
    // Each frame gets the size its boxes need; without it only the title of a frame would show.
    const std::pair<QWidget *, QSize> frames[] = {
        {FrameSave, {260, 110}},
        {FrameRound, {300, 150}},
        {FrameSearch, {Twips::toPixels(1000 + 1500 + 3800) + 60, 300}},
        {FrBillNo, {340, 260}},
    };
    for (const auto &[frame, least] : frames) {
        if (!frame) continue; // a frame the screen's configuration leaves out
        frame->setAutoFillBackground(true);
        frame->setStyleSheet("QGroupBox { background: #fff8dc; border: 2px solid #8a6d1a; margin-top: 14px; "
                             "font-weight: bold } QGroupBox::title { subcontrol-origin: margin; left: 8px }");
        frame->resize(frame->sizeHint().expandedTo(least));
    }
    placeFrames();
}

void FrmPurchWholeSale::placeFrames()
{
    // At their places over the screen, moved in as far as a smaller window needs.
    const auto at = [this](QWidget *frame, int leftTwips) {
        if (!frame) return;
        const int x = std::min(Twips::toPixels(leftTwips), width() - frame->width());
        const int y = std::min(Twips::toPixels(FrameTop), height() - frame->height());
        frame->move(std::max(0, x), std::max(0, y));
    };
    at(FrBillNo, FrameLeft);
    at(FrameSave, FrameLeft);
    at(FrameRound, FrameLeft);
    at(FrameSearch, SearchLeft);
}

void FrmPurchWholeSale::resizeEvent(QResizeEvent *e)
{
    FormBase::resizeEvent(e);
    placeFrames();
}

void FrmPurchWholeSale::buildKeys()
{
    using Action = BillScreenConfig::Action;
    auto trapped = [this](Handler fn) { return [fn] { Trap::lastError(EntryErrorTitle, fn); }; };
    // The keys of one action that do different work each: installed as the map gives them (with the
    // shift keys the map lets them take), and only when the map has them.
    auto own = [this](int key, Action action, const Handler &fn) {
        BillScreenKeys::install(this, config, key, action, fn);
    };
    own(Qt::Key_F2, Action::NewBill, trapped([this] {
            MoreEntry.clear();
            EditMode.clear();
            ClearBill();
            if (!config.newBillKeepsRoundOff) {
                LblBAmtAfterRound->setText("");
                LblSplDisc->setText("");
                LblRAmt->setText("");
            }
            NewBill();
        }));
    own(Qt::Key_A, Action::NewBill, trapped([this] {
            MoreEntry.clear();
            EditMode.clear();
            ClearBill();
            NewBill();
        }));
    // Renumbering, re-dating or re-assigning a stored bill is the administrator's: the bill change frame
    // tells anyone else so.
    installKeys({{Action::SaveLine, [this] { CmdSave_Click(); }},
                 {Action::Cancel, trapped([this] {
                      // The line is given up: no More / Save box stays to store it.
                      FrameSave->withdraw();
                      switchFields(false);
                      emit AppEvents::instance().saleBrowseButtonsAsked();
                  })},
                 {Action::Search, trapped([this] {
                      dropBill();
                      ClearBill();
                      switchFields(false);
                      SearchBill();
                  })},
                 {Action::UnlockBillNo, trapped([this] {
                      // The box the key came from runs its rule first; the number box
                      // then takes the focus and keeps it.
                      QWidget *from = QApplication::focusWidget();
                      if (from && from != txtdoc_no) leave(from);
                      txtdoc_no->setEnabled(true);
                      const QuietFocus quiet(this);
                      txtdoc_no->setFocus();
                  })},
                 {Action::Print, [this] { printBill(); }},
                 {Action::DeleteLine, [this] { DeleteLine(); }},
                 {Action::ChangeBill, trapped([this] {
                      if (FrBillNo)
                          FrBillNo->open(txtdoc_no->text(), Txtdt->text(), Dc1Party->boundText(), EntryKind);
                  })}});
    // More lines in the bill on the screen: they join its stored lines and its total, so a stored bill
    // takes them from the administrator only. F12 puts the focus on the item list, Ctrl+I on the search.
    const auto newLine = [this, trapped](QWidget *first) {
        return trapped([this, first] {
            if (!allowedInto(billOnScreen(), 0, LastErrorTitle)) return;
            ClearLine();
            switchFields(true);
            first->setFocus();
            EditMode.clear();
        });
    };
    own(Qt::Key_F12, Action::NewLine, newLine(Dc3Item));
    own(Qt::Key_I, Action::NewLine, newLine(Text1));
    // F8 waits for the item master where the screen says so; Ctrl+T never does.
    const auto itemMaster = [this, trapped](bool waits) {
        return trapped([this, waits] {
            ItemMasterCaller = ItemMasterCall::Purchase;
            lastItemMasterOpener = this;
            Screens::open("frmitemNew", OpenArgs{.modal = waits});
            // The master has closed, saved or not: this screen is the operator's window again, with
            // the focus in the item search, so the next key goes on with the line and reaches no other
            // window (an opener's Enter there would set the bill's Type list afresh).
            if (waits && isVisible()) showForm();
            if (Text1->isEnabled()) Text1->setFocus();
        });
    };
    own(Qt::Key_F8, Action::ItemMaster, itemMaster(config.itemMasterKeyWaits));
    own(Qt::Key_T, Action::ItemMaster, itemMaster(false));

    onEnter(List1, [this] { leave(List1); });
    onLeave(List1, [this] {
        if (List1->selectedItems().isEmpty()) {
            const auto found = List1->findItems(config.defaultType, Qt::MatchExactly);
            if (!found.isEmpty()) List1->setCurrentItem(found.first());
        }
        if (Txtdt->isEnabled()) Txtdt->setFocus();
    });
    onEnter(List2, [this] { Trap::silent([this] { txtdisc_per->setFocus(); }); });
    onEnter(TxtSplDisc, [this] {
        if (amountIn(TxtSplDisc, SplDiscRefused)) TxtRound->setFocus();
    });
    onEnter(TxtRound, [this] { storeRound(); });
    // Leaving the rounding box stores the round-off, unless that store is what moved the focus.
    onLeave(TxtRound, [this] {
        if (!storingRound) storeRound();
    });
    if (FrBillNo) onEnter(FrBillNo->TxtODoc_no, [this] { FrBillNo->TxtODt->setFocus(); });
    // The supplier search stands between the bill number and the list: Enter in it moves on to the list
    // it has narrowed.
    onEnter(TxtPartySearch, [this] { Dc1Party->setFocus(); });
    buildLineKeys();
}

FrmPurchWholeSale *FrmPurchWholeSale::itemMasterOpener()
{
    return lastItemMasterOpener ? lastItemMasterOpener.data() : instance();
}

void FrmPurchWholeSale::open(const QString &caption, const QString &listText)
{
    const bool wasLoaded = isLoaded();
    instance()->opened(caption, listText, wasLoaded);
}

void FrmPurchWholeSale::opened(const QString &caption, const QString &listText, bool wasLoaded)
{
    FrmPurchWholeSale *f = this;
    if (wasLoaded && kindFromEntryMode() != f->EntryKind) {
        // Another kind of entry while the screen is open: the bill on screen is dropped so that a
        // sample is never saved as a purchase.
        f->EntryKind = kindFromEntryMode();
        f->MoreEntry.clear();
        f->dropBill();
        f->ClearBill();
        f->ClearLine();
        f->VsFlex->clearRows();
        f->FrameRound->hide();
        f->FrameSave->hide();
        f->FrameSearch->hide();
        switchFields(false);
    }
    f->List1->clear();
    if (EntryMode == "R") {
        f->List1->addItem("Return");
        f->List1->setCurrentRow(0);
    } else {
        f->List1->addItems({"Cash", "Credit"});
        f->List1->clearSelection();
        f->List1->setCurrentRow(-1);
        const auto found = f->List1->findItems(listText, Qt::MatchExactly);
        if (!found.isEmpty()) {
            f->List1->setCurrentItem(found.first());
        } else {
            // Nothing chosen: the list highlights the type an empty list becomes, the row Enter picks.
            const auto fallback = f->List1->findItems(config.defaultType, Qt::MatchExactly);
            if (!fallback.isEmpty())
                f->List1->setCurrentRow(f->List1->row(fallback.first()), QItemSelectionModel::NoUpdate);
        }
    }
    if (!caption.isEmpty()) f->setCaption(caption);
    f->takeKind();
    f->showForm();
}

void FrmPurchWholeSale::takeKind()
{
    DocKind = caption().toUpper().contains("CHALLAN") ? QStringLiteral("C") : QStringLiteral("B");
}

void FrmPurchWholeSale::Form_Load()
{
    Trap::lastError(EntryErrorTitle, [this] {
        AfterConnect();
        listItems(QString());
        refillParties();
        EntryKind = kindFromEntryMode();
        VsFlex->layOut();
        book.recomputeAll();
    });
}

void FrmPurchWholeSale::refillParties()
{
    const QString table = config.plan.partyTable;
    Dc1Party->showRows(KeptList::rows(table, QString::fromLatin1(Parties).arg(table), "emp_id", "emp_id"));
    if (FrBillNo) FrBillNo->fillParties();
}

void FrmPurchWholeSale::Form_Activate()
{
    Trap::procedure("Form_Activate", [this] {
        takeKind();
        placeFrames();
    });
}

void FrmPurchWholeSale::NewBill()
{
    startBill();
    ClearBill();
    switchFields(true);
    VsFlex->clearRows();
    EditMode.clear();
    if (config.plan.numbersBills) {
        // The shop's own number, proposed and locked until the operator unlocks it.
        BoxText::set(txtdoc_no, book.nextBillNo());
        txtdoc_no->setEnabled(false);
    } else {
        // The bill the focus was in is gone: its box's leave step (a date proposed, the supplier
        // checked) has nothing left to check and must not take the focus from the Type list.
        const QuietFocus quiet(this);
        List1->setFocus();
    }
}

void FrmPurchWholeSale::ClearLine()
{
    // The line the More / Save box asked for is gone with the boxes.
    FrameSave->withdraw();
    for (QLineEdit *e :
         {txtdisc_per, Text1, txtbatch_no, txtst_per, txtTaxamt, txtqty, txtrate, TxtAmt, txtnet_amt, TxtMrp,
          txtcase, TxtDeal_Qty, TxtDisc_Amt, TxtPack, TxtSRate, TxtHSN, TxtBarCode, TxtAutoNo})
        e->setText(QString());
    Dc3Item->setText(QString());
    TxtExpiryDt->clear();
    TxtExpMthYear->clear();
    EditMode.clear();
    inBoxes.clear();
}

void FrmPurchWholeSale::ClearBill()
{
    FrameSave->withdraw();
    // A screen that numbers its bills keeps the number and date of the bill just finished in view.
    if (!config.plan.numbersBills) {
        txtdoc_no->clear();
        Txtdt->clear();
    }
    for (QLineEdit *e :
         {txtbatch_no,    txtst_per,     txtTaxamt, txtqty,  txtrate, TxtAmt,     txtnet_amt, txtdisc_per,
          txtfamt,        TxtDeal_Qty,   TxtMrp,    txtcase, TxtPack, txtTpt,     Txtlr_no,   TxtGDisc,
          TxtGBillAmount, TxtGTaxAmount, TxtSRate,  Text1,   TxtHSN,  TxtBarCode, TxtAutoNo})
        e->setText(QString());
    // A new bill starts from every party: the last bill's search never narrows the next one's list.
    TxtPartySearch->clear();
    Dc1Party->setText(QString());
    Dc3Item->setText(QString());
    List2->clearSelection();
    List2->setCurrentRow(-1);
    TxtExpiryDt->clear();
    Txtlr_dt->clear();
    TxtExpMthYear->clear();
    EditMode.clear();
    inBoxes.clear();
}

QList<QWidget *> FrmPurchWholeSale::entryFields() const
{
    return {TxtBarCode,  TxtReturninSameBill,
            txtdisc_per, TxtExpMthYear,
            TxtMrp,      txtcase,
            TxtDeal_Qty, TxtPartySearch,
            TxtSRate,    txtbatch_no,
            txtqty,      txtrate,
            txtst_per,   Text1,
            Txtdt,       txtdoc_no,
            List1,       Dc1Party,
            Dc3Item,     TxtExpiryDt,
            TxtPack,     TxtHSN};
}

void FrmPurchWholeSale::fieldsOn(bool on)
{
    const QuietFocus quiet(this);
    for (QWidget *w : entryFields())
        w->setEnabled(on);
}

void FrmPurchWholeSale::switchFields(bool on)
{
    Trap::lastError(LastErrorTitle, [this, on] {
        if (config.switchesPurchaseScreenFields)
            FrmPurchWholeSale::instance()->fieldsOn(on);
        else
            fieldsOn(on);
    });
}

bool FrmPurchWholeSale::eventFilter(QObject *o, QEvent *e)
{
    // A blank date or expiry box takes the typing from its first slot, however the focus came in.
    if (auto *m = qobject_cast<MaskedBox *>(o); m && e->type() == QEvent::FocusIn && m->isBlank())
        m->setCursorPosition(0);
    if (e->type() == QEvent::FocusIn && o == txtrate && txtrate->text() == "0")
        Trap::procedure("txtrate_GotFocus", [this] { txtrate->setText(QString()); });
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (o == TxtReturninSameBill) {
            TxtReturninSameBill_Key(k);
            return true;
        }
        if (k->key() == Qt::Key_Escape && (o == TxtSplDisc || o == TxtRound)) {
            storeRound();
            return true;
        }
    }
    return BillScreen::eventFilter(o, e);
}
