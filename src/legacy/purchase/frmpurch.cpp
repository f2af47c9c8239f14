#include "frmpurch.h"

#include "billing/billlinesgrid.h"
#include "billing/billscreenkeys.h"
#include "billing/billsearchframe.h"
#include "billing/moresaveframe.h"
#include "core/appevents.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/ui/boxtext.h"
#include "platform/ui/datalist.h"
#include "platform/ui/leavewatcher.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"
#include "platform/ui/twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <tuple>

using namespace MdlKorvane;

namespace
{
const char *const Parties = "SELECT emp_id FROM party ORDER BY emp_id";

// A control of the screen, found by its name.
template <class W, class... Args> W *named(QWidget *parent, const char *name, Args &&...args)
{
    auto *w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
} // namespace

frmpurch::frmpurch(QWidget *parent) : BillScreen(OldestPurchaseConfig::config(), parent)
{
    resize(Twips::toPixels(13755), Twips::toPixels(9690));
    buildControls();
    buildKeys();
    buildChain();
}

frmpurch::~frmpurch() = default;

void frmpurch::buildControls()
{
    auto *grid = new QGridLayout(this);
    auto box = [this](const char *name, int maxLength = 0, bool enabled = true) {
        QLineEdit *e = named<QLineEdit>(this, name);
        if (maxLength) BoxText::limit(e, maxLength);
        e->setEnabled(enabled);
        return e;
    };
    const QString dateMask = QStringLiteral("##/##/####");
    auto labelled = [this, grid](const char *label, QWidget *w, int row, int col, int span = 1) {
        auto *l = new QLabel(QString::fromLatin1(label), this);
        l->setBuddy(w);
        grid->addWidget(l, row, col);
        grid->addWidget(w, row, col + 1, 1, span);
    };

    List1 = named<QListWidget>(this, "List1");
    List1->addItems({"Cash", "Credit", "Return", "Sample"});
    List1->setMaximumHeight(80);
    Txtdt = named<MaskedBox>(this, "Txtdt", dateMask);
    txtdoc_no = box("txtdoc_no", 20);
    // Only a row picked in the lines grid fills it: the line a save replaces is never typed.
    TxtAutoNo = box("TxtAutoNo", 12);
    TxtAutoNo->setReadOnly(true);
    TxtAutoNo->setFocusPolicy(Qt::NoFocus);
    Dc1Party = named<DataList>(this, "Dc1Party");
    Dc1Party->setMaximumHeight(90);
    Text1 = box("Text1");
    Dc3Item = named<DataList>(this, "Dc3Item");
    txtbatch_no = box("txtbatch_no", 25);
    TxtExpiryDt = named<MaskedBox>(this, "TxtExpiryDt", dateMask);
    txtpack = box("txtpack", 0, false);
    txtqty = box("txtqty");
    txtrate = box("txtrate");
    TxtAmt = box("TxtAmt", 0, false);
    txtst_per = box("txtst_per");
    txtTaxamt = box("txtTaxamt", 0, false);
    txtnet_amt = box("txtnet_amt", 0, false);
    txtfamt = box("txtfamt", 0, false);
    TxtGDisc = box("TxtGDisc", 0, false);
    TxtGTaxAmount = box("TxtGTaxAmount", 0, false);
    TxtGBillAmount = box("TxtGBillAmount", 0, false);

    labelled("Type", List1, 0, 0);
    labelled("Bill Date", Txtdt, 0, 2);
    labelled("Bill No.", txtdoc_no, 0, 4);
    labelled("Party Name", Dc1Party, 1, 0, 3);
    labelled("Auto No.", TxtAutoNo, 1, 4);
    auto *message = new QGroupBox(QStringLiteral("Message Area"), this);
    message->setObjectName("Frame1");
    auto *ml = new QVBoxLayout(message);
    auto *sample = new QLabel(message);
    sample->setObjectName("LabelSample");
    ErrorMsg = new QLabel(message);
    ErrorMsg->setObjectName("ErrorMsg");
    ml->addWidget(sample);
    ml->addWidget(ErrorMsg);
    grid->addWidget(message, 0, 6, 2, 2);
    labelled("Item Name", Text1, 2, 0);
    grid->addWidget(Dc3Item, 3, 1, 2, 3);
    labelled("Batch No.", txtbatch_no, 2, 4);
    labelled("Expiry Dt.", TxtExpiryDt, 3, 4);
    labelled("Packing", txtpack, 4, 4);
    labelled("Qty.", txtqty, 5, 0);
    labelled("Rate", txtrate, 5, 2);
    labelled("Amount", TxtAmt, 5, 4);
    labelled(" Tax %", txtst_per, 5, 6);
    labelled("Tax Amount", txtTaxamt, 6, 0);
    labelled("Net Amount", txtnet_amt, 6, 2);
    labelled("Grand Total", txtfamt, 6, 4);

    grid->addWidget(makeLinesGrid(), 7, 0, 1, 8);
    labelled("Grand Total :", TxtGDisc, 8, 0);
    grid->addWidget(TxtGTaxAmount, 8, 2);
    grid->addWidget(TxtGBillAmount, 8, 3);
    int col = 4;
    for (const QString &legend : config.legends)
        grid->addWidget(new QLabel(legend, this), 9 + (col - 4) / 4, (col++ - 4) % 4 * 2);

    makeFrames(BillScreenConfig::MoreSaveFrame | BillScreenConfig::SearchFrame);
    for (QWidget *frame : {static_cast<QWidget *>(FrameSave), static_cast<QWidget *>(FrameSearch)}) {
        frame->setAutoFillBackground(true);
        frame->resize(frame->sizeHint().expandedTo(frame->size()));
        frame->move(Twips::toPixels(3960), Twips::toPixels(1200));
    }

    connect(VsFlex, &FlexGrid::rowPicked, this, [this](int r) { VsFlex_Click(r); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });

    // Enter walks the fields in this order.
    chainFields();
}

void frmpurch::moreAnswered(MoreSaveFrame::Answer a)
{
    // Y keeps the bill open for another line; N and Escape finish it. Each answer stores the line.
    MoreLines = a == MoreSaveFrame::Answer::More ? QStringLiteral("Y") : QString();
    SaveLine();
}

void frmpurch::billPicked(const BillKey &b)
{
    std::tie(BillNo, BillDate, BillParty) = std::tuple(b.docNo, Dates::show(b.dt), b.party);
    LoadBill();
}

void frmpurch::buildKeys()
{
    auto trapped = [](std::function<void()> fn) { return [fn] { Trap::lastError(EntryErrorTitle, fn); }; };
    using A = BillScreenConfig::Action;
    // A new bill or the bill search drops the line being typed: clearing the screen takes the More / Save
    // box asking for it too.
    installKeys({{A::NewBill, trapped([this] {
                      MoreLines.clear();
                      EditMode.clear();
                      ClearScreen();
                      StartNewBill();
                  })},
                 {A::SaveLine, [this] { SaveLine(); }},
                 // The live purchase screen's fields and the retail screen's buttons, as
                 // the screens of this family leave them; nothing here changes.
                 {A::Cancel, trapped([] {
                      emit AppEvents::instance().purchaseFieldsAsked(false);
                      emit AppEvents::instance().saleBrowseButtonsAsked();
                  })},
                 {A::Search, trapped([this] {
                      ClearScreen();
                      emit AppEvents::instance().purchaseFieldsAsked(false);
                      ShowBillSearch();
                  })},
                 {A::DeleteLine, [this] { DeleteLine(); }},
                 {A::EditLine, trapped([this] { EditLine(); })}});
}

void frmpurch::Form_Load()
{
    // Loaded unseen inside another screen's save too: it reads, it writes nothing.
    AfterConnect();
    listEveryItem();
    Dc1Party->setRowSource(Sql::exec(QString::fromLatin1(Parties)), "emp_id", "emp_id");
    VsFlex->layOut();
}

void frmpurch::open(const OpenArgs &args)
{
    frmpurch *f = instance();
    if (!args.caption.isEmpty()) f->setCaption(args.caption);
    f->showForm();
}

void frmpurch::selectListText(const QString &text)
{
    Trap::lastError(LastErrorTitle, [&text] { instance()->setListText(text); });
}

QString frmpurch::listText() const
{
    const auto chosen = List1->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->text();
}

void frmpurch::setListText(const QString &text)
{
    List1->clearSelection();
    List1->setCurrentRow(-1);
    const auto found = List1->findItems(text, Qt::MatchFixedString);
    for (QListWidgetItem *item : found)
        List1->setCurrentItem(item);
    if (!found.isEmpty()) return;
    // Nothing chosen: the list highlights the type an empty list becomes, the row Enter picks.
    const auto fallback = List1->findItems(config.defaultType, Qt::MatchFixedString);
    if (!fallback.isEmpty())
        List1->setCurrentRow(List1->row(fallback.first()), QItemSelectionModel::NoUpdate);
}

void frmpurch::StartNewBill()
{
    // The new bill shows nothing of the last: no item search (every medicine listed, none chosen), no
    // pack, and no totals over its empty grid.
    Text1->clear();
    txtpack->clear();
    ClearScreen();
    clearTotals();
    startBill();
    emit AppEvents::instance().purchaseFieldsAsked(true);
    // The new bill starts at its type, wherever the focus was: the field it leaves has just been
    // emptied and its own step (a date put in, the focus sent on) is no step of the new bill.
    const LeaveWatcher::Hold hold;
    List1->setFocus();
    VsFlex->clearRows();
}

void frmpurch::EditLine()
{
    EditMode = "Y";
    inBoxes.edit();
    emit AppEvents::instance().purchaseFieldsAsked(true);
    Text1->setFocus();
}

void frmpurch::ClearLine()
{
    // The line the More / Save box asks about is gone with the boxes (stored, deleted, a new bill or the
    // search): the box goes with it, and so does what its X remembered of that line.
    FrameSave->withdraw();
    Dc3Item->setBoundText(QString());
    txtbatch_no->clear();
    TxtExpiryDt->clear();
    for (QLineEdit *e : {txtst_per, txtTaxamt, txtqty, txtrate, TxtAmt, txtnet_amt, TxtAutoNo})
        e->clear();
    EditMode.clear();
    inBoxes.clear();
}

void frmpurch::ClearScreen()
{
    setListText(QString());
    txtdoc_no->clear();
    Txtdt->clear();
    Dc1Party->setText(QString());
    dropBill();
    ClearLine();
    txtfamt->clear();
}
