#include "frmitemnew.h"
#include "platform/ui/boxtext.h"
#include "itemstore.h"
#include "platform/ui/leavewatcher.h"
#include "core/appevents.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/msgbox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace
{
const QString Caption = QStringLiteral("Item Master");

Msg::Answer ask(const QString &text)
{
    return Msg::show(text, Msg::Buttons::YesNo, Msg::Icon::Information, Caption);
}
void tell(const QString &text)
{
    Msg::show(text, Msg::Buttons::Ok, Msg::Icon::Information, Caption);
}

void limitCombo(QComboBox *box, int length)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    BoxText::limit(box->lineEdit(), length, box);
}

// What the help panel says, for the counter staff who read Hindi.
const char *const HindiHelp =
    "दवा का नाम, एम.आर.पी., पैकिंग, टैक्स प्रतिशत और खरीद दर भरना ज़रूरी है, बाकी खाली छोड़ सकते हैं।\n"
    "जिस दुकान का जी.एस.टी. नंबर है, वह एच.एस.एन. भी भरे।\n"
    "सॉल्ट और कंपनी का नाम भरें, ताकि दवा उनसे खोजी जा सके।\n"
    "नशीली दवाओं के लिए शेड्यूल (H, H1, X) भरें।";
} // namespace

frmitemNew::frmitemNew(QWidget *parent) : FormBase(parent)
{
    setObjectName("frmitemNew");
    setCaption(Caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    buildFields();
    buildKeys();
}

void frmitemNew::buildFields()
{
    auto box = [this](const char *name, int length) {
        auto *b = new QLineEdit(this);
        b->setObjectName(name);
        BoxText::limit(b, length);
        return b;
    };
    auto dataCombo = [this](const char *name, int length) {
        auto *c = new DataCombo(this);
        c->setObjectName(name);
        limitCombo(c, length);
        return c;
    };
    auto fixedCombo = [this](const char *name, const QStringList &entries, int length) {
        auto *c = new QComboBox(this);
        c->setObjectName(name);
        limitCombo(c, length);
        c->addItems(entries);
        c->setCurrentIndex(-1);
        return c;
    };
    using namespace ItemStore;
    txtitem_nm = box("txtitem_nm", NameLength);
    CmbSalt = dataCombo("CmbSalt", SaltLength);
    CmbCompany = dataCombo("CmbCompany", CompanyLength);
    TxtBarCode = box("TxtBarCode", BarcodeLength);
    txtmin_stk = box("txtmin_stk", NumberLength);
    txtpack = box("txtpack", PackLength);
    TxtStrength = box("TxtStrength", StrengthLength);
    CmbClass = dataCombo("CmbClass", ClassLength);
    txtp_rate = box("txtp_rate", NumberLength);
    CmbMyItem = fixedCombo("CmbMyItem", {"Y", "N"}, MyItemLength);
    txts_rate = box("txts_rate", NumberLength);
    TxtWSR = box("TxtWSR", NumberLength);
    TxtTaxPer = box("TxtTaxPer", NumberLength);
    OptTMYN = new QCheckBox(QStringLiteral("On RSP"), this);
    OptTMYN->setObjectName("OptTMYN");
    txtmrp = box("txtmrp", NumberLength);
    txtope_bal = box("txtope_bal", NumberLength);
    TXTRe_order = box("TXTRe_order", NumberLength);
    TxtHSN = box("TxtHSN", HsnLength);
    TxtP1 = box("TxtP1", NumberLength);
    TxtP2 = box("TxtP2", NumberLength);
    CmbSch = fixedCombo("CmbSch", {"H", "H1", "X"}, ScheduleLength);

    auto *fields = new QGridLayout;
    int row = 0, col = 0;
    auto add = [&](const QString &label, QWidget *w, int span = 1) {
        auto *l = new QLabel(label, this);
        l->setObjectName("lblFieldLabel");
        fields->addWidget(l, row, col++);
        fields->addWidget(w, row, col, 1, span);
        col += span;
    };
    auto nextRow = [&] {
        ++row;
        col = 0;
    };
    // The two fields of the first rows take the room of three, so a whole name shows.
    for (QWidget *w : {static_cast<QWidget *>(txtitem_nm), static_cast<QWidget *>(CmbCompany)})
        w->setMinimumWidth(w->fontMetrics().horizontalAdvance(QString(NameLength, QLatin1Char('N'))) + 24);
    add("Medicine Name", txtitem_nm, 3);
    add("Salt Name", CmbSalt, 3);
    nextRow();
    add("Company", CmbCompany, 3);
    add("BarCode", TxtBarCode, 3);
    nextRow();
    add("Min. Stock Level", txtmin_stk);
    add("Packing", txtpack);
    add("Strength", TxtStrength);
    add("Class", CmbClass);
    nextRow();
    add("Purchases Rate", txtp_rate);
    add("MyItem", CmbMyItem);
    add("Retail Sale Rate", txts_rate);
    add("WS Rate", TxtWSR);
    nextRow();
    add("Tax%", TxtTaxPer);
    fields->addWidget(OptTMYN, row, col++, 1, 2);
    ++col;
    add("MRP", txtmrp);
    add("Opening Balance", txtope_bal);
    add("Re-O Level", TXTRe_order);
    nextRow();
    add("HSN", TxtHSN);
    add("P1", TxtP1);
    add("P2", TxtP2);
    add("Schedule ", CmbSch);

    CMDHelp = new QPushButton(QStringLiteral("?"), this);
    CMDHelp->setObjectName("CMDHelp");
    CMDHelp->setToolTip(QStringLiteral("HELP"));
    CMDHelp->setFocusPolicy(Qt::NoFocus);
    auto *legend = new QHBoxLayout;
    legend->addWidget(CMDHelp);
    for (const char *key : {"F2 - Add New", "F3 - Save", "F4 - Delete", "F5 - Close"})
        legend->addWidget(new QLabel(QString::fromUtf8(key), this));
    legend->addStretch();

    VsFlex = new FlexGrid(this);
    VsFlex->setObjectName("VsFlex");
    VsFlex->setMinimumHeight(300);

    auto *line = [this] {
        auto *f = new QFrame(this);
        f->setFrameShape(QFrame::HLine);
        return f;
    }();
    auto *line2 = new QFrame(this);
    line2->setFrameShape(QFrame::HLine);

    auto *v = new QVBoxLayout(this);
    v->addLayout(fields);
    v->addWidget(line);
    v->addLayout(legend);
    v->addWidget(line2);
    v->addWidget(VsFlex);

    // The help panel waits hidden until "?" asks for it.
    FrHindiHelp_ItemMaster = new QFrame(this);
    FrHindiHelp_ItemMaster->setObjectName("FrHindiHelp_ItemMaster");
    FrHindiHelp_ItemMaster->setFrameShape(QFrame::Box);
    FrHindiHelp_ItemMaster->setAutoFillBackground(true);
    auto *help = new QVBoxLayout(FrHindiHelp_ItemMaster);
    CmdCl = new QPushButton(QStringLiteral("X"), FrHindiHelp_ItemMaster);
    CmdCl->setObjectName("CmdCl");
    CmdCl->setFocusPolicy(Qt::NoFocus);
    Image1 = new QLabel(QString::fromUtf8(HindiHelp), FrHindiHelp_ItemMaster);
    Image1->setObjectName("Image1");
    Image1->setWordWrap(true);
    help->addWidget(CmdCl, 0, Qt::AlignRight);
    help->addWidget(Image1);
    FrHindiHelp_ItemMaster->hide();

    // Tab follows the same order as Enter.
    const QList<QWidget *> order = {txtitem_nm,  CmbSalt,  CmbCompany, TxtBarCode, txtmin_stk,  txtpack,
                                    TxtStrength, CmbClass, txtp_rate,  CmbMyItem,  txts_rate,   TxtWSR,
                                    TxtTaxPer,   OptTMYN,  txtmrp,     txtope_bal, TXTRe_order, TxtHSN,
                                    TxtP1,       TxtP2,    CmbSch,     VsFlex};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void frmitemNew::buildKeys()
{
    onKey(Qt::Key_F2, [this] { trapped([this] { ClearItem(); }); });
    onKey(Qt::Key_F3, [this] { SaveItem(); });
    onKey(Qt::Key_F4, [this] { DeleteItem(); });
    onKey(Qt::Key_F5, [this] { trapped([this] { unload(); }); });

    // Enter moves along the fields (the "On RSP" box is left out); leaving a box runs its leave steps,
    // once. Enter in the schedule box saves.
    const QList<QWidget *> chain = {txtitem_nm,  CmbSalt,     CmbCompany, TxtBarCode, txtmin_stk,
                                    txtpack,     TxtStrength, CmbClass,   txtp_rate,  CmbMyItem,
                                    txts_rate,   TxtWSR,      TxtTaxPer,  txtmrp,     txtope_bal,
                                    TXTRe_order, TxtHSN,      TxtP1,      TxtP2,      CmbSch};
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QWidget *next = chain[i + 1];
        onEnter(chain[i], [next] { next->setFocus(Qt::TabFocusReason); });
    }
    onEnter(CmbSch, [this] { SaveItem(); });

    connect(txtitem_nm, &QLineEdit::textChanged, this,
            [this] { Trap::procedure("txtitem_nm_Change", [this] { txtitem_nm_Change(); }); });
    LeaveWatcher::watch(txtitem_nm, "txtitem_nm_LostFocus",
                        [this] { trapped([this] { txtitem_nm_LostFocus(); }); });
    LeaveWatcher::watch(CmbSalt, "CmbSalt_LostFocus", [this] { trapped([this] { CmbSalt_LostFocus(); }); });
    LeaveWatcher::watch(CmbCompany, "CmbCompany_LostFocus",
                        [this] { trapped([this] { CmbCompany_LostFocus(); }); });
    LeaveWatcher::watch(txtmrp, "TxtMrp_LostFocus",
                        [this] { Trap::procedure("TxtMrp_LostFocus", [this] { TxtMrp_LostFocus(); }); });
    LeaveWatcher::watch(TxtTaxPer, "TxtTaxPer_LostFocus", [this] {
        Trap::procedure("TxtTaxPer_LostFocus", [this] { TxtTaxPer_LostFocus(); });
    });
    LeaveWatcher::watch(CmbSch, "CmbSch_LostFocus", [this] { SaveItem(); });

    connect(VsFlex, &FlexGrid::rowPicked, this,
            [this](int row) { trapped([this, row] { VsFlex_Pick(row); }); });
    connect(CMDHelp, &QPushButton::clicked, this,
            [this] { Trap::procedure("CMDHelp_Click", [this] { CMDHelp_Click(); }); });
    connect(CmdCl, &QPushButton::clicked, this,
            [this] { Trap::procedure("CmdCl_Click", [this] { FrHindiHelp_ItemMaster->hide(); }); });
}

bool frmitemNew::trapped(const std::function<void()> &body)
{
    return Trap::description(Caption, Msg::Icon::Critical, body);
}

void frmitemNew::Form_Load()
{
    trapped([this] {
        MdlKorvane::OpenConnection();
        SaltRefresh();
        CompanyRefresh();
        GridRefresh();
        ClassRefresh();
    });
}

void frmitemNew::Form_Unload()
{
    // A purchase screen that opened this screen and got no new medicine stops waiting for one.
    MdlKorvane::ItemMasterCaller = MdlKorvane::ItemMasterCall::None;
}

void frmitemNew::GridRefresh()
{
    VsFlex->clearRows();
    VsFlex->setCols(8);
    VsFlex->setHeadings({"Name", "Salt", "Strength", "Pack", "Type", "P1", "P2", "BarCode"});
    const int widths[] = {4000, 4000, 0, 900, 1100, 900, 900, 1100};
    for (int c = 0; c < 8; ++c)
        VsFlex->setColWidth(c, widths[c]);
    // Thousands of medicines: the first page lists at once, the rest as the operator scrolls down.
    VsFlex->fillPaged([prefix = txtitem_nm->text()](int offset, int count) {
        return ItemStore::gridPage(prefix, offset, count);
    });
}

void frmitemNew::SaltRefresh()
{
    const QString typed = CmbSalt->text();
    CmbSalt->setRowSource(ItemStore::saltNames(), "SaltName");
    CmbSalt->setText(typed);
}

void frmitemNew::CompanyRefresh()
{
    const QString typed = CmbCompany->text();
    CmbCompany->setRowSource(ItemStore::companyNames(), "Company");
    CmbCompany->setText(typed);
}

void frmitemNew::ClassRefresh()
{
    const QString typed = CmbClass->text();
    CmbClass->setRowSource(ItemStore::classNames(), "ItemType");
    CmbClass->setText(typed);
}

void frmitemNew::txtitem_nm_Change()
{
    trapped([this] { GridRefresh(); });
}

void frmitemNew::txtitem_nm_LostFocus()
{
    BoxText::set(txtitem_nm, txtitem_nm->text().toUpper());
    OldItemName = txtitem_nm->text();
    Trap::procedure("DuplicateCheck_0", [this] { DuplicateCheck_0(); });
    // A medicine already in the list keeps its own mark; only a new name starts as not the shop's own.
    if (ItemStore::count(OldItemName) == 0) CmbMyItem->setCurrentText(QStringLiteral("N"));
}

void frmitemNew::DuplicateCheck_0()
{
    if (ItemStore::count(txtitem_nm->text()) > 0) tell(QStringLiteral("Duplicate item."));
}

void frmitemNew::CmbSalt_LostFocus()
{
    const QString salt = CmbSalt->text();
    if (salt.trimmed().isEmpty() || ItemStore::saltExists(salt)) return;
    if (ask(QStringLiteral("Salt not found in master. Do you want to create new one?")) != Msg::Answer::Yes) {
        CmbSalt->setText(QString());
        return;
    }
    ItemStore::createSalt(salt);
    SaltRefresh();
    CmbSalt->setText(salt);
}

void frmitemNew::CmbCompany_LostFocus()
{
    const QString company = CmbCompany->text();
    if (company.trimmed().isEmpty() || ItemStore::companyExists(company)) return;
    if (ask(QStringLiteral("Compnay not found in master. Do you want to create new one?")) !=
        Msg::Answer::Yes) {
        CmbCompany->setText(QString());
        return;
    }
    ItemStore::createCompany(company);
    CompanyRefresh();
    CmbCompany->setText(company);
}

void frmitemNew::TxtMrp_LostFocus()
{
    BoxText::set(txts_rate, txtmrp->text());
}

void frmitemNew::TxtTaxPer_LostFocus()
{
    if (Numbers::val(TxtTaxPer->text()) > 28)
        tell(QStringLiteral("Please check tax percentage is greater than 28%."));
}

void frmitemNew::VsFlex_Pick(int row)
{
    const QString name = VsFlex->textMatrix(row, 0);
    const auto found = ItemStore::find(name);
    if (!found) return;
    const QSqlRecord &r = *found;
    auto text = [&r](const char *column) { return r.value(QString::fromLatin1(column)).toString(); };
    OldItemName = text("item_nm");
    PickedItemName = OldItemName;
    BoxText::set(txtitem_nm, text("item_nm"));
    CmbSalt->setText(text("saltname"));
    CmbCompany->setText(text("company"));
    const std::initializer_list<std::pair<QLineEdit *, const char *>> boxes = {{txtmin_stk, "min_stk"},
                                                                               {TxtStrength, "Strength"},
                                                                               {txtp_rate, "p_rate"},
                                                                               {TxtTaxPer, "vat_per"},
                                                                               {txtope_bal, "ope_bal"},
                                                                               {txtpack, "pack"},
                                                                               {txts_rate, "s_rate"},
                                                                               {txtmrp, "mrp"},
                                                                               {TXTRe_order, "re_order"},
                                                                               {TxtWSR, "wholesalerate"},
                                                                               {TxtHSN, "hsn"},
                                                                               {TxtP1, "p1"},
                                                                               {TxtP2, "p2"},
                                                                               {TxtBarCode, "barcode"}};
    for (const auto &[box, column] : boxes)
        BoxText::set(box, text(column));
    CmbClass->setText(text("itemtype"));
    CmbSch->setCurrentText(text("DSch"));
    CmbMyItem->setCurrentText(text("MYITEM"));
    OptTMYN->setChecked(text("taxonmrpyn") == QLatin1String("Y"));
}

void frmitemNew::ClearItem()
{
    for (QLineEdit *b : {TxtHSN, txtitem_nm, txtmin_stk, TxtStrength, txtp_rate, TxtTaxPer, txtope_bal,
                         txtpack, txts_rate, txtmrp, TXTRe_order, TxtWSR, TxtP1, TxtP2, TxtBarCode})
        BoxText::clear(b);
    OldItemName.clear();
    PickedItemName.clear();
    CmbSalt->setText(QString());
    CmbCompany->setText(QString());
    CmbSch->setCurrentText(QString());
    CmbMyItem->setCurrentText(QString());
    OptTMYN->setChecked(false);
}

void frmitemNew::SaveItem()
{
    // The program moving the focus during a save is no leave of the schedule box.
    if (saving) return;
    saving = true;
    LeaveWatcher::Hold hold;
    trapped([this] { saveItem(); });
    saving = false;
}

QString frmitemNew::medicineInHand() const
{
    if (!PickedItemName.isEmpty()) return PickedItemName;
    return ItemStore::count(OldItemName) > 0 ? OldItemName : QString();
}

void frmitemNew::saveItem()
{
    const QString name = txtitem_nm->text();
    if (name.trimmed().isEmpty()) return;
    // A medicine in hand renamed to another medicine's name would take that medicine's place and
    // leave its own name behind: the name must be one of its own or a new one.
    const QString inHand = medicineInHand();
    if (!inHand.isEmpty() && ItemStore::countOther(name, inHand) > 0) {
        tell(QStringLiteral("Duplicate item."));
        return;
    }
    // A new medicine typed with an existing name replaces that medicine; say so, as leaving the box does.
    if (inHand.isEmpty() && ItemStore::count(name) > 0) tell(QStringLiteral("Duplicate item."));
    if (ask(QStringLiteral("Do you want to save?")) != Msg::Answer::Yes) return;
    BoxText::set(txts_rate, txtmrp->text());
    if (txtpack->text().trimmed().isEmpty()) {
        tell(QStringLiteral("Please enter packing. ie.... if 10 tablet in strip then enter 10 ."));
        txtpack->setFocus();
        return;
    }
    ItemRecord item;
    item.name = name;
    item.salt = CmbSalt->text();
    item.company = CmbCompany->text();
    item.barcode = TxtBarCode->text();
    item.strength = TxtStrength->text();
    item.itemClass = CmbClass->text();
    item.pack = txtpack->text();
    item.hsn = TxtHSN->text();
    item.schedule = CmbSch->currentText();
    item.myItem = CmbMyItem->currentText();
    item.minStock = Numbers::val(txtmin_stk->text());
    item.purchaseRate = Numbers::val(txtp_rate->text());
    item.saleRate = Numbers::val(txts_rate->text());
    item.wholesaleRate = Numbers::val(TxtWSR->text());
    item.taxPer = Numbers::val(TxtTaxPer->text());
    item.mrp = Numbers::val(txtmrp->text());
    item.openingBalance = Numbers::val(txtope_bal->text());
    item.reorderLevel = Numbers::val(TXTRe_order->text());
    item.p1 = Numbers::val(TxtP1->text());
    item.p2 = Numbers::val(TxtP2->text());
    item.taxOnMrp = OptTMYN->isChecked();
    // The rows replaced are those of the remembered name, unless that name belongs to another medicine
    // than the one in hand (the name box was left on it, then the name changed again): that one stays.
    const bool otherMedicine = ItemStore::countOther(OldItemName, inHand) > 0;
    ItemStore::save(otherMedicine ? name : OldItemName, item);

    ClassRefresh();
    SaltRefresh();
    CompanyRefresh();
    ClearItem();
    txtitem_nm->setFocus();
    if (MdlKorvane::ItemMasterCaller == MdlKorvane::ItemMasterCall::Purchase) {
        emit AppEvents::instance().itemSavedForPurchase(item.name);
        MdlKorvane::ItemMasterCaller = MdlKorvane::ItemMasterCall::None;
    }
    if (ask(QStringLiteral("Do you want to create more items?")) != Msg::Answer::Yes) unload();
}

void frmitemNew::DeleteItem()
{
    trapped([this] {
        // With no medicine picked or named there is nothing to delete.
        if (OldItemName.isEmpty()) return;
        // A medicine that purchase or sale lines name stays: its stock and bills rest on it.
        if (const QString refusal = ItemStore::deleteRefusal(OldItemName); !refusal.isEmpty()) {
            tell(refusal);
            return;
        }
        if (ask(QStringLiteral("Do you want to delete?")) != Msg::Answer::Yes) return;
        ItemStore::remove(OldItemName);
        ClearItem();
        tell(QStringLiteral("Item has been deleted."));
        GridRefresh();
    });
}

void frmitemNew::CMDHelp_Click()
{
    FrHindiHelp_ItemMaster->setGeometry(56, 40, 880, 300);
    FrHindiHelp_ItemMaster->raise();
    FrHindiHelp_ItemMaster->show();
}
