#include "frmwholesaleoldest.h"
#include "oldestwholesaleconfig.h"
#include "oldestwholesaleprint.h"

#include "billing/billarithmetic.h"
#include "billing/billlinesgrid.h"
#include "billing/billnumber.h"
#include "billing/billscreenkeys.h"
#include "billing/billsearchframe.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "core/sql.h"
#include "platform/ui/boxtext.h"
#include "platform/ui/datalist.h"
#include "platform/ui/leavewatcher.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"
#include "core/englishwords.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

using namespace MdlKorvane;

namespace
{
const char *const MrNames = "SELECT mr_id FROM mr ORDER BY mr_id";
const char *const NetOfBill = R"(
SELECT net_amt FROM WholeSale WHERE dt = :dt AND doc_no IN (:docNo, :docNoStored) ORDER BY autono LIMIT 1)";
} // namespace

frmwholeSALE::frmwholeSALE(QWidget *parent) : BillScreen(OldestWholesaleConfig::config(), parent)
{
    buildControls();
    buildKeys();
    buildLineSteps();
}

void frmwholeSALE::buildControls()
{
    // Every box by its member and name; a limit on what the operator may type where the column is short.
    struct Box {
        QLineEdit *frmwholeSALE::*member;
        const char *name;
        int limit = 0;
    };
    const Box boxes[] = {
        {&frmwholeSALE::txtdoc_no, "txtdoc_no", 12},
        {&frmwholeSALE::txtorder_no, "txtorder_no"},
        {&frmwholeSALE::txtlr_no, "txtlr_no"},
        {&frmwholeSALE::txtcases, "txtcases"},
        {&frmwholeSALE::txttransport, "txttransport"},
        {&frmwholeSALE::TxtPartySearch, "TxtPartySearch", 12},
        {&frmwholeSALE::TxtDisc_Per, "TxtDisc_Per"},
        {&frmwholeSALE::TxtItemSearch, "TxtItemSearch", 12},
        {&frmwholeSALE::txtqty, "txtqty"},
        {&frmwholeSALE::TxtBatchNo_Mannual, "TxtBatchNo_Mannual", 25},
        {&frmwholeSALE::TxtDeal, "TxtDeal"},
        {&frmwholeSALE::Txtst_per, "Txtst_per"},
        {&frmwholeSALE::txtpack, "txtpack", 15},
        {&frmwholeSALE::TxtMrp, "TxtMrp", 25},
        {&frmwholeSALE::txtrate, "txtrate"},
        {&frmwholeSALE::TxtDisc_Amt, "TxtDisc_Amt"},
        {&frmwholeSALE::txtst_amt, "txtst_amt"},
        {&frmwholeSALE::txtamt, "txtamt"},
        {&frmwholeSALE::txtnet_amt, "txtnet_amt"},
        {&frmwholeSALE::TxtAutoNo, "TxtAutoNo", 12},
    };
    for (const Box &b : boxes) {
        QLineEdit *e = this->*b.member = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(b.name));
        if (b.limit > 0) BoxText::limit(e, b.limit);
    }
    const std::pair<MaskedBox * frmwholeSALE::*, const char *> dates[] = {
        {&frmwholeSALE::TxtDt, "TxtDt"},
        {&frmwholeSALE::TxtMfgDate, "TxtMfgDate"},
        {&frmwholeSALE::txtexpiry_dt, "txtexpiry_dt"}};
    for (const auto &[member, name] : dates)
        (this->*member = new MaskedBox(QStringLiteral("##/##/####"), this))
            ->setObjectName(QString::fromLatin1(name));
    const std::pair<DataList * frmwholeSALE::*, const char *> lists[] = {
        {&frmwholeSALE::Dc1Party, "Dc1Party"},
        {&frmwholeSALE::DC3ITEM, "DC3ITEM"},
        {&frmwholeSALE::DcBatchNo, "DcBatchNo"}};
    for (const auto &[member, name] : lists) {
        DataList *l = this->*member = new DataList(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setMaximumHeight(110);
    }
    dcmr_id = new QComboBox(this);
    dcmr_id->setObjectName("dcmr_id");
    dcmr_id->setEditable(true);
    dcmr_id->setInsertPolicy(QComboBox::NoInsert);
    // Filled from the item, the batch and the line's arithmetic; the rate until F7 opens it.
    for (QLineEdit *e : {Txtst_per, txtpack, TxtMrp, txtrate, TxtDisc_Amt, txtst_amt, txtamt, txtnet_amt})
        e->setEnabled(false);
    cmdmass = new QPushButton(QStringLiteral("Add Mas&ter"), this);
    cmdmass->setObjectName("cmdmass");
    cmdmass->hide(); // stands beyond the window's edge and does nothing
    TxtAutoNo->hide();

    // The header and line fields in three columns of label and box, row by row; the search boxes stand
    // over their lists.
    using Field = std::pair<const char *, QWidget *>;
    const QList<QList<Field>> fieldRows = {
        {{"MR Name", dcmr_id}, {"Bill No.", txtdoc_no}, {"Bill Date", TxtDt}},
        {{"Order No", txtorder_no}, {"L.R. No", txtlr_no}, {"Cases", txtcases}},
        {{"Transport", txttransport}, {"Disc %", TxtDisc_Per}},
        {{"", TxtPartySearch}, {"", TxtItemSearch}},
        {{"Party", Dc1Party}, {"Item", DC3ITEM}, {"", DcBatchNo}},
        {{"Qty.", txtqty}, {"Batch No.", TxtBatchNo_Mannual}, {"Deal Qty", TxtDeal}},
        {{"Mfg. Dt.", TxtMfgDate}, {"Expiry Dt.", txtexpiry_dt}, {"Tax %", Txtst_per}},
        {{"Pack", txtpack}, {"MRP", TxtMrp}, {"Rate", txtrate}},
        {{"Disc Amount", TxtDisc_Amt}, {"Tax Amount", txtst_amt}, {"Amount", txtamt}},
        {{"Net Amount", txtnet_amt}},
    };
    auto *top = new QGridLayout;
    for (int r = 0; r < fieldRows.size(); ++r)
        for (int c = 0; c < fieldRows[r].size(); ++c) {
            const auto &[label, box] = fieldRows[r][c];
            if (*label) top->addWidget(new QLabel(QString::fromLatin1(label), this), r, 2 * c);
            top->addWidget(box, r, 2 * c + 1);
        }

    lblFieldLabel0 = new QLabel(config.legends.value(0), this);
    lblFieldLabel0->setObjectName("lblFieldLabel0");
    lblFieldLabel7 = new QLabel(config.legends.value(1), this);
    lblFieldLabel7->setObjectName("lblFieldLabel7");
    auto *legends = new QHBoxLayout;
    legends->addWidget(lblFieldLabel0);
    legends->addWidget(lblFieldLabel7);
    legends->addStretch();

    makeLinesGrid();

    auto total = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    TxtGDisc = total("TxtGDisc");
    TxtGTaxAmount = total("TxtGTaxAmount");
    TxtGBillAmount = total("TxtGBillAmount");
    auto *totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Grand Total :"), this));
    for (auto [label, w] : {std::pair{"Disc. Amt.", TxtGDisc}, std::pair{"Tax Amount", TxtGTaxAmount},
                            std::pair{"Bill Amount", TxtGBillAmount}}) {
        totals->addWidget(new QLabel(QString::fromLatin1(label), this));
        totals->addWidget(w);
    }

    auto *l = new QVBoxLayout(this);
    l->addLayout(top);
    l->addLayout(legends);
    l->addWidget(VsFlex, 1);
    l->addLayout(totals);

    // The frames stand over the line fields, hidden until a key shows them.
    FrMore = new QGroupBox(this);
    FrMore->setObjectName("FrMore");
    auto *more = new QVBoxLayout(FrMore);
    CmdMore = new QPushButton(QStringLiteral("Add More in Same Bill"), FrMore);
    CmdMore->setObjectName("CmdMore");
    more->addWidget(CmdMore);
    more->addWidget(new QLabel(QStringLiteral("Press Escape for Save Invoice"), FrMore));
    FrMore->resize(260, 90);
    FrMore->move(260, 160);
    FrMore->hide();

    makeFrames(BillScreenConfig::SearchFrame);
    FrameSearch->move(260, 120);
    resize(1000, 680);
}

void frmwholeSALE::buildKeys()
{
    using A = BillScreenConfig::Action;
    installKeys({{A::NewBill, [this] { cmdadd(); }},
                 {A::SaveLine, [this] { cmdsave(); }},
                 {A::Print, [this] { PrintAgain(); }},
                 {A::DeleteLine, [this] { DeletePickedLine(); }},
                 {A::Search,
                  [this] {
                      clear();
                      ShowBillSearch();
                  }},
                 {A::OpenRate, [this] { OpenRate(); }}});
    connect(CmdMore, &QPushButton::clicked, this, [this] { CmdMore_Click(); });
    connect(VsFlex, &FlexGrid::rowClicked, this, [this](int row) { VsFlex_Click(row); });
}

void frmwholeSALE::searchCloseAsked()
{
    Trap::procedure("Command4_Click", [this] { BillScreen::searchCloseAsked(); });
}

bool frmwholeSALE::Form_KeyDown(QKeyEvent *e)
{
    // Escape stores the line and finishes the bill while the frame asks for more lines; otherwise it
    // is the focused control's (the bill search closes on it).
    if (e->key() == Qt::Key_Escape && FrMore->isVisible()) {
        FrMore->hide();
        cmdsave();
        return true;
    }
    return FormBase::Form_KeyDown(e);
}

void frmwholeSALE::Form_Load()
{
    Trap::procedure("Form_Load", [this] {
        MoreInSameBill = QStringLiteral("N");
        // The screen keeps to the kind it was opened for.
        BillKind = EntryMode == "R" ? QStringLiteral("R") : QStringLiteral("P");
        TxtPartySearch_Change();
        TxtItemSearch_Change();
        QSqlQuery mr = Sql::exec(MrNames);
        dcmr_id->clear();
        while (mr.next())
            dcmr_id->addItem(mr.value(0).toString().trimmed());
        dcmr_id->setCurrentIndex(-1);
        dcmr_id->setEditText(QString());
        dcmr_id->setFocus();
    });
}

void frmwholeSALE::withdrawMore()
{
    if (FrMore->isHidden()) return;
    // Hiding the frame with the focus on its button would hand the focus on in tab order, to a box whose
    // leave step would then run: the screen holds it meanwhile.
    if (FrMore->isAncestorOf(QApplication::focusWidget())) setFocus();
    FrMore->hide();
}

void frmwholeSALE::clear()
{
    Trap::procedure("clear", [this] {
        withdrawMore();
        dcmr_id->setEditText(QString());
        for (QLineEdit *e :
             {txtdoc_no, Txtst_per, txtqty, txtpack, txtrate, txtst_amt, TxtDeal, TxtBatchNo_Mannual, txtamt,
              txtnet_amt, TxtDisc_Amt, TxtMrp, txtorder_no, txtlr_no, txtcases, txttransport, TxtDisc_Per})
            e->clear();
        // The next bill's buyer list shows every buyer again, not the last bill's search.
        TxtPartySearch->clear();
        Dc1Party->setText(QString());
        DC3ITEM->setText(QString());
        for (MaskedBox *m : {TxtDt, TxtMfgDate, txtexpiry_dt})
            m->clear();
        // A line picked earlier is no line of what comes next: F5 and the save leave it alone.
        TxtAutoNo->clear();
        EditLine.clear();
        line.clear();
        loadedAsShown.reset();
    });
}

void frmwholeSALE::cmdadd()
{
    Trap::procedure("cmdadd", [this] {
        const LeaveWatcher::Hold hold;
        // A new bill shows no item search of the last one (its list whole again before the boxes are
        // emptied) and no totals over its empty grid.
        TxtItemSearch->clear();
        clear();
        EditLine.clear();
        clearTotals();
        startBill();
        desginflex();
        txtdoc_no->setText(book.nextBillNo());
        dcmr_id->setFocus();
    });
}

QDate frmwholeSALE::billDate() const
{
    return Dates::parseTyped(TxtDt->text());
}

void frmwholeSALE::OpenRate()
{
    const bool open = !txtrate->isEnabled();
    txtrate->setEnabled(open);
    lblFieldLabel7->setText(open ? QStringLiteral("F7 for Rate Auto") : QStringLiteral("F7 for Open Rate"));
}

void frmwholeSALE::PrintAgain()
{
    if (txtdoc_no->text().isEmpty() || !Dates::isDate(TxtDt->text())) return;
    Trap::description(config.caption, Msg::Icon::Information, [this] {
        const QVariant net = Sql::scalar(NetOfBill, BillNumber::binds(":docNo", txtdoc_no->text()) +
                                                        Sql::Binds{{":dt", Dates::bind(billDate())}});
        if (net.isNull()) throw std::runtime_error("No bill with this number and date has a net amount.");
        BillAmount = QString::number(BillArithmetic::toRupees(net.toDouble()), 'f', 0);
        amountInWords(BillAmount);
        Cmdprint();
    });
}

void frmwholeSALE::amountInWords(const QString &figures)
{
    BillAmountWords = EnglishWords::AmountInEnglishWords(figures).value_or(QString());
}

void frmwholeSALE::DeletePickedLine()
{
    if (VsFlex->rows() <= 1) return;
    Trap::description(config.caption, Msg::Icon::Information, [this] {
        if (TxtAutoNo->text().trimmed().isEmpty()) return;
        // Deleting a stored bill's line hides a sale: the administrator's, unless it is a line of the bill
        // being entered now.
        const qint64 autoNo = qint64(Numbers::val(TxtAutoNo->text()));
        if (!inHand.allowed({autoNo}, config.caption)) return;
        if (Msg::show("Are You Sure to Delete.", Msg::Buttons::OkCancel, Msg::Icon::None, "Delete Entry") !=
            Msg::Answer::Ok)
            return;
        // Only a line of the bill on the screen.
        const BillKey bill{txtdoc_no->text(), billDate(), {}, {}};
        if (!book.deleteLine(autoNo, bill)) return;
        inHand.remove(autoNo);
        // The deleted line leaves the boxes too; the bill's header stays for the next line.
        const LeaveWatcher::Hold hold;
        clearLine();
        desginflex();
    });
}

void frmwholeSALE::clearLine()
{
    withdrawMore();
    for (QLineEdit *e : {txtqty, TxtBatchNo_Mannual, TxtDeal, Txtst_per, txtpack, TxtMrp, txtrate,
                         TxtDisc_Amt, txtst_amt, txtamt, txtnet_amt, TxtAutoNo})
        e->clear();
    DC3ITEM->setText(QString());
    TxtMfgDate->clear();
    txtexpiry_dt->clear();
    EditLine.clear();
    line.clear();
    loadedAsShown.reset();
}

void frmwholeSALE::CmdMore_Click()
{
    Trap::procedure("CmdMore_Click", [this] {
        MoreInSameBill = QStringLiteral("Y");
        cmdsave();
    });
}

void frmwholeSALE::Cmdprint()
{
    Trap::procedure("Cmdprint",
                    [this] { OldestWholesalePrint::print(txtdoc_no->text(), billDate(), BillAmountWords); });
}
