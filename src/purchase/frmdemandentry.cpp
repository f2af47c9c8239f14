/*
 * Keeps the screen for the list of medicines to order; all reading and writing of that list goes
 * through DemandList. Typing in the search box narrows the medicine list, leaving that list looks
 * up the company, and Enter in the quantity box or leaving it saves the line. Picking a grid row
 * brings its values back into the same boxes for a new save. Saving, deleting and clearing each
 * reload both the medicine list and the grid, because a change of the order list also changes the
 * marks in the item master.
 */
#include "frmdemandentry.h"

#include "demandlist.h"

#include "core/errors.h"
#include "core/exporttoexcel.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "core/setup.h"
#include "platform/report/report.h"
#include "platform/ui/boxtext.h"
#include "platform/ui/datalist.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/leavewatcher.h"
#include "platform/ui/screens.h"
#include "platform/ui/twips.h"
#include "reports/layouts/purchasetoollayouts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{
const QString Caption = QStringLiteral("Demand Entry");

// White text is needed because the form's background is dark grey. The parent given here owns the
// label.
QLabel *whiteLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(12);
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    return l;
}

// A quantity to order: a whole text that is a number above 0 ("5", "2.5"); anything else is refused
// before the medicine's old row is touched.
bool properQuantity(const QString &text, double &qty)
{
    bool ok = false;
    qty = text.trimmed().toDouble(&ok);
    return ok && qty > 0;
}
} // namespace

FrmDemandEntry::FrmDemandEntry(QWidget *parent) : FormBase(parent)
{
    setObjectName("FrmDemandEntry");
    setCaption(Caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(back);

    QFont boxFont(QStringLiteral("MS Sans Serif"));
    boxFont.setPointSizeF(9.75);
    boxFont.setBold(true);

    txtitem_nm = new QLineEdit(this);
    txtitem_nm->setObjectName("txtitem_nm");
    BoxText::limit(txtitem_nm, 35);
    Dc3Item = new DataList(this);
    Dc3Item->setObjectName("Dc3Item");
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    BoxText::limit(Text1, 35);
    TxtCompany = new QLineEdit(this);
    TxtCompany->setObjectName("TxtCompany");
    // Never shown: it carries the company of the chosen medicine from Dc3Item_LostFocus or
    // VsFlex_Click to SaveDemandLine.
    TxtCompany->hide();
    // The casts give the list a single element type; with differing pointer types its type could
    // not be deduced.
    for (QWidget *w :
         {static_cast<QWidget *>(txtitem_nm), static_cast<QWidget *>(Dc3Item), static_cast<QWidget *>(Text1)})
        w->setFont(boxFont);
    txtitem_nm->setMinimumWidth(Twips::toPixels(6255));
    Dc3Item->setMinimumSize(Twips::toPixels(6255), Twips::toPixels(2475));
    Text1->setFixedWidth(Twips::toPixels(1455));

    VsFlex = new FlexGrid(this);
    VsFlex->setObjectName("VsFlex");
    VsFlex->setMinimumSize(Twips::toPixels(11865), Twips::toPixels(4875));

    auto *top = new QGridLayout;
    top->addWidget(whiteLabel("Medicine Name / Salt Name / Company Name", this), 0, 0);
    top->addWidget(txtitem_nm, 1, 0);
    top->addWidget(Dc3Item, 2, 0, 3, 1);
    auto *qty = new QVBoxLayout;
    qty->addStretch();
    qty->addWidget(whiteLabel("Qty", this));
    qty->addWidget(Text1);
    top->addLayout(qty, 2, 1, 3, 1);
    auto *legend = new QVBoxLayout;
    for (const char *text : {"F4 - Export", "F5 - Delete", "F6 - Print", "F7 - Clear Demand"})
        legend->addWidget(whiteLabel(text, this));
    legend->addStretch();
    top->addLayout(legend, 1, 2, 4, 1);
    top->setColumnStretch(0, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(VsFlex, 1);
    setTabOrder(txtitem_nm, Dc3Item);
    setTabOrder(Dc3Item, Text1);

    // textChanged also fires when code changes the text, so the clear() after a save brings the
    // unfiltered list back.
    connect(txtitem_nm, &QLineEdit::textChanged, this,
            [this] { Trap::procedure("txtitem_nm_Change", [this] { txtitem_nm_Change(); }); });
    onEnter(txtitem_nm, [this] { Trap::lastError(EntryErrorTitle, [this] { Dc3Item->setFocus(); }); });
    onEnter(Dc3Item, [this] { Text1->setFocus(); });
    LeaveWatcher::watch(Dc3Item, "Dc3Item_LostFocus", [this] { Dc3Item_LostFocus(); });
    // Enter and leaving the box run the same save. After a successful save the box is empty, so
    // the second of the two finds nothing to do.
    onEnter(Text1, [this] { Trap::procedure("Text1_LostFocus", [this] { Text1_LostFocus(); }); });
    LeaveWatcher::watch(Text1, "Text1_LostFocus", [this] { Text1_LostFocus(); });
    connect(VsFlex, &FlexGrid::rowPicked, this,
            [this] { Trap::lastError(EntryErrorTitle, [this] { VsFlex_Click(); }); });

    // Wraps a member function for use as a key handler. The returned lambda copies the form
    // pointer and the function pointer, since it is called long after this constructor has
    // returned.
    const auto trapped = [this](void (FrmDemandEntry::*fn)()) {
        return [this, fn] { Trap::description(Caption, Msg::Icon::None, [this, fn] { (this->*fn)(); }); };
    };
    onKey(Qt::Key_F4, trapped(&FrmDemandEntry::ExportList));
    onKey(Qt::Key_F5, trapped(&FrmDemandEntry::DeleteMarkedLines));
    onKey(Qt::Key_F6, trapped(&FrmDemandEntry::PrintList));
    onKey(Qt::Key_F7, trapped(&FrmDemandEntry::ClearDemand));
}

void FrmDemandEntry::registerScreen()
{
    // The printed layouts are registered together with the screen, so that PrintList can ask for
    // its report by name.
    registerPurchaseToolLayouts();
    Screens::add("FrmDemandEntry", [](const OpenArgs &args) {
        FrmDemandEntry *f = instance();
        // A caption given by the caller replaces only the window's title; the message boxes keep
        // the fixed Caption.
        if (!args.caption.isEmpty()) f->setCaption(args.caption);
        f->showForm();
    });
}

void FrmDemandEntry::Form_Load()
{
    // Every step is tried on its own; one that fails leaves the screen with what the others gave.
    Trap::silent([this] { LoadItemList(); });
    Trap::silent([this] { FillDemandGrid(); });
    // Both choices start as false, which searches by medicine name alone; only "Y" turns one on.
    // If reading the first fails, the second is not read either.
    Trap::silent([this] {
        SaltSearchChoice = SetupChoice("ISOS") == "Y";
        CompanySearchChoice = SetupChoice("ISOC") == "Y";
    });
}

void FrmDemandEntry::LoadItemList()
{
    // The list shows ItemDesc but hands back item_nm, the plain name that the DemandList calls
    // expect.
    Dc3Item->setRowSource(DemandList::items(), "ItemDesc", "item_nm");
}

void FrmDemandEntry::FillDemandGrid()
{
    Trap::description(Caption, Msg::Icon::None, [this] {
        // The grid is rebuilt from nothing each time, so ticks that have not been acted on are
        // lost.
        VsFlex->clearRows();
        VsFlex->setCols(ColCount);
        VsFlex->setHeadings({"Name", "Company Name", "Qty", "", "", "Mark"});
        VsFlex->setColWidth(ColName, 4000);
        VsFlex->setColWidth(ColCompany, 2000);
        VsFlex->setColWidth(ColQty, 1000);
        // Columns 3 and 4 are hidden by zero width, but still count: each row needs six values for
        // the tick to fall in ColMark.
        VsFlex->setColWidth(3, 0);
        VsFlex->setColWidth(4, 0);
        VsFlex->setColWidth(ColMark, 500);
        VsFlex->setColCheckable(ColMark, true);
        QSqlQuery q = DemandList::gridRows();
        while (q.next())
            VsFlex->addItem({q.value("item_nm").toString(), q.value("company").toString(),
                             q.value("Qty").toString(), QString(), QString(), QString()});
    });
}

// Runs the search again at each change of the text, widened to salts and companies by the choices
// Form_Load read.
void FrmDemandEntry::txtitem_nm_Change()
{
    const QString search = txtitem_nm->text();
    Dc3Item->setRowSource(DemandList::items(search, SaltSearchChoice, CompanySearchChoice), "ItemDesc",
                          "item_nm");
    // A typed search shows its first match chosen (the one item found among them); the whole list none.
    Dc3Item->chooseFirstMatch(search);
}

void FrmDemandEntry::Dc3Item_LostFocus()
{
    // Enter in the list moves the focus to the quantity box, so the company is filled in before a
    // quantity can be saved.
    TxtCompany->setText(DemandList::companyOf(Dc3Item->boundText()));
}

void FrmDemandEntry::Text1_LostFocus()
{
    // A quantity that counts as 0, such as an empty box, is passed over without a message, so the
    // operator can tab through. Anything else goes to SaveDemandLine, whose check is stricter and
    // does complain.
    if (Numbers::val(Text1->text()) != 0) SaveDemandLine();
}

void FrmDemandEntry::SaveDemandLine()
{
    Trap::description(Caption, Msg::Icon::None, [this] {
        double qty = 0;
        if (Dc3Item->text().trimmed().isEmpty() || !properQuantity(Text1->text(), qty)) {
            Msg::info("Please enter proper value.", Caption);
            return;
        }
        const QString item = Dc3Item->boundText();
        // The question is asked only for a medicine already listed, and any answer but Yes leaves
        // the boxes as typed. Yes replaces the quantity and does not add to it: 5 on the list and
        // 8 typed gives 8, not 13.
        if (DemandList::isOnList(item) &&
            Msg::show(" Duplicate entry. Do you want to overwrite?", Msg::Buttons::YesNo,
                      Msg::Icon::Information) != Msg::Answer::Yes)
            return;
        DemandList::save(item, qty, TxtCompany->text());
        LoadItemList();
        // The boxes are emptied before the focus moves, so leaving the quantity box saves nothing again.
        Text1->clear();
        txtitem_nm->clear();
        txtitem_nm->setFocus();
        FillDemandGrid();
    });
}

void FrmDemandEntry::VsFlex_Click()
{
    const int row = VsFlex->row();
    // Row 0 is the heading, and a lower number means that no row is picked.
    if (row < 1) return;
    const QString name = VsFlex->textMatrix(row, ColName);
    QSqlQuery q = DemandList::listedItem(name);
    // The medicine may have left the list since the grid was filled; the boxes then stay
    // untouched.
    if (!q.next()) return;
    Dc3Item->setBoundText(name);
    TxtCompany->setText(q.value("company").toString());
    // This only fills the box. The line is saved when the operator presses Enter there or leaves
    // it, and since the medicine is listed, the overwrite question follows.
    Text1->setText(VsFlex->textMatrix(row, ColQty));
}

void FrmDemandEntry::ExportList()
{
    QSqlQuery rows = DemandList::allRows();
    ExportToExcel(rows, QString());
}

void FrmDemandEntry::DeleteMarkedLines()
{
    // The ticked names are gathered first and removed in one call, so they leave the list
    // together; refilling the grid afterwards drops the ticks. No question is asked, and with
    // nothing ticked the key does nothing.
    QStringList marked;
    for (int r = 1; r < VsFlex->rows(); ++r)
        if (VsFlex->cellChecked(r, ColMark)) marked << VsFlex->textMatrix(r, ColName);
    if (marked.isEmpty()) return;
    DemandList::remove(marked);
    FillDemandGrid();
    LoadItemList();
}

void FrmDemandEntry::PrintList()
{
    Report &rep = Report::instance("RepDemand");
    QSqlQuery rows = DemandList::allRows();
    rep.setDataSource(rows);
    // The shop's title is put into the layout before the report is shown.
    rep.control("Section2", "Label14").caption = MdlKorvane::ShopTitle;
    rep.show();
}

void FrmDemandEntry::ClearDemand()
{
    // Clearing drops every line, ticked or not, so it asks first, unlike deleting ticked rows.
    if (Msg::show("Do you want to delete demand entry?", Msg::Buttons::YesNo, Msg::Icon::Information) !=
        Msg::Answer::Yes)
        return;
    DemandList::clear();
    FillDemandGrid();
    LoadItemList();
    Msg::show("demand deleted.");
}
