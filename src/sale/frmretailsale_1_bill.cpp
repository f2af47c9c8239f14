// Starting, cancelling, closing and editing a bill; saving a line and finishing the bill; the header
// fields (number, date, type) and the More / Save box.
#include "frmretailsale_1.h"
#include "billing/billlinesgrid.h"
#include "billing/countertext.h"
#include "billing/billarithmetic.h"
#include "billing/moresaveframe.h"
#include "retailsale1fields.h"

#include "billing/discountcheck.h"
#include "billing/packunits.h"
#include "billing/salequantity.h"
#include "core/billrights.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"
#include "billing/billprinthandover.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void frmretailsale_1::cmdadd_Click()
{
    Trap::procedure("cmdadd_Click", [this] {
        // A new bill begins: the More / Save box asked about a line of the bill before it.
        FrameSave->withdraw();
        if (!Dates::isDate(Txtdt->text())) Txtdt->setText(Dates::today());
        BillOpen = "Y";
        SavedDate = Txtdt->text();
        txtusername->setText(MdlKorvane::EntryUser);
        Txtdt->setText(SavedDate);
        MdlKorvane::RetailSale1FieldsOn();
        lblFieldLabel[14]->clear();
        lblFieldLabel[15]->clear();
        txtdoc_no->setText(book.nextBillNo());
        billInHand = txtdoc_no->text();
        startBill();
        List1->setCurrentText(EntryKind == "R" ? "Return" : "Cash");
        Txtdt->setEnabled(true);
        Txtdt->setFocus();
    });
}

void frmretailsale_1::cmdcan_Click()
{
    Trap::lastError(EntryErrorTitle, [this] {
        MdlKorvane::EditMode.clear();
        if (Msg::show("Are you Sure to Cancel?", Msg::Buttons::YesNo, Msg::Icon::None, LastErrorTitle) ==
            Msg::Answer::Yes) {
            ClearLine();
            MdlKorvane::RetailSale1BrowseButtons();
        }
    });
}

void frmretailsale_1::cmdclose_Click()
{
    Trap::lastError(EntryErrorTitle, [this] {
        MdlKorvane::EditMode.clear();
        unload();
    });
}

void frmretailsale_1::cmdedit_Click()
{
    Trap::lastError(EntryErrorTitle, [this] {
        // Changing stored lines is the administrator's alone, by the button or by F8.
        if (!BillRights::allowed(LastErrorTitle)) return;
        MdlKorvane::EditMode = "Y";
        // The line in the boxes (or the one clicked next) is the one being changed: the save replaces it.
        inBoxes.edit();
        MdlKorvane::RetailSale1FieldsOn();
        cmdsave->setEnabled(true);
        cmdcan->setEnabled(true);
        Dc3Item->setFocus();
    });
}

void frmretailsale_1::CmdSave_Click()
{
    // Saving a picked line replaces the stored one, and any line joins the bill in the header and is
    // finished with it: a stored bill's lines are the administrator's to change or add to. Said first,
    // so that no one fills in boxes for a line that cannot be stored.
    // The stored line the boxes show is the one the save changes: clicked in the grid, or the first line
    // of a bill taken up (whatever has emptied EditMode since, a bill search looked at and closed).
    std::optional<qint64> replace;
    if (storedLineInBoxes() > 0) replace = storedLineInBoxes();
    if (!allowedInto({txtdoc_no->text(), Dates::parseTyped(Txtdt->text())}, replace.value_or(0),
                     LastErrorTitle))
        return;
    auto refuse = [](const char *text) { Msg::critical(QString::fromUtf8(text), LastErrorTitle); };
    if (!Dates::isDate(Txtdt->text())) return refuse("Please enter date.");
    if (Dc1Party->text().isEmpty()) return refuse("Please enter party name.");
    if (chosenItem().isEmpty()) return refuse("Please enter Item / Medicine.");
    if (!CounterText::isNumeric(txtqty->text())) return refuse("Please enter qty.");
    // The bill's type is one of its list: a typed "x" would be stored and printed as a cash memo.
    if (!isBillType(List1->currentText())) return refuse("Please select cash or credit.");
    if (txtpack->text().trimmed().isEmpty()) return refuse("Packing can't be blank.");
    // A pack such as "0" or "10X" sells no units: its line would be stored and printed at nothing.
    if (PackUnits::units(txtpack->text()) == 0) return refuse(CounterText::NoUnitsText);
    if (!CounterText::isNumeric(txtrate->text()) || Numbers::val(txtrate->text()) == 0)
        return refuse("Please enter rate.");
    if (!mrpWithinBatch() || !rateWithinMrp()) return;
    // A sale line sells something: a quantity of 0 or below is no line of a bill (a return is a bill
    // of its own kind, entered above 0 too).
    if (!SaleQuantity::line(Numbers::val(txtqty->text()), txtqty, LastErrorTitle)) return;
    if (!lineHasBatch()) return;
    // The line is stored as its boxes stand now: a quantity typed since its figures were last worked
    // out is the quantity it sells, at its amount.
    if (!workOutLine()) return;
    {
        const double amount = Numbers::val(txtamt->text()), discPer = Numbers::val(TxtDisc_per->text());
        if (!DiscountCheck::line(TxtDisc_per, discPer, BillArithmetic::discount(amount, discPer), amount,
                                 LastErrorTitle))
            return;
    }
    // A batch typed by hand is stored as the batch it names, spelt as the medicine's batches spell it.
    const QString batch = namedBatch(TxtBatchNo_Mannual->text());
    // Another medicine or another batch over a clicked line is the operator's to say (No keeps it and
    // adds the new line); a line taken up with Edit is replaced, another medicine asking first.
    if (replace) {
        if (!book.line(*replace) || !inBoxes.replacedBy(chosenItem(), batch, screenCaption())) {
            replace.reset();
            if (!allowedInto({txtdoc_no->text(), Dates::parseTyped(Txtdt->text())}, 0, LastErrorTitle))
                return;
        }
    }

    bool saved = false;
    Trap::lastError(EntryErrorTitle, [&] {
        SaleBillStore::Line l;
        l.username = MdlKorvane::LoginUser;
        l.docNo = txtdoc_no->text();
        l.date = Dates::parseTyped(Txtdt->text());
        l.type = List1->currentText();
        l.doctor = DcDoctor->text();
        l.buyer = Dc1Party->text();
        l.item = chosenItem();
        l.batch = batch;
        l.expiryText = TxtExpiryDate->text();
        l.pack = txtpack->text();
        auto num = [](QLineEdit *b) { return Numbers::val(b->text()); };
        l.vatPer = num(TxtVat_Per);
        l.qty = num(txtqty);
        l.rate = num(txtrate);
        l.amt = num(txtamt);
        l.purchRate = num(txtpurchrate);
        l.entryType = EntryKind;
        l.discPer = num(TxtDisc_per);
        l.mrp = num(TxtMrp);
        const qint64 id = store.saveLine(l, replace);
        if (replace) inHand.remove(*replace);
        if (!billInHand.isEmpty() && l.docNo == billInHand) inHand.add(id);
        saved = true;
    });
    // A line that could not be stored leaves the bill open, with nothing half-written.
    if (!saved) return;

    if (MoreEntry.isEmpty()) Msg::info("Entry Saved.", screenCaption());
    MdlKorvane::EditMode.clear();
    FillGrid();
    SavedBillNo = txtdoc_no->text();
    SavedDate = Txtdt->text();
    if (MoreEntry == "Y") {
        ClearLine();
        TxtSaltName->setFocus();
    } else {
        const bool finished = Trap::lastError(EntryErrorTitle, [this] {
            store.finishBill(txtdoc_no->text(), Dates::parseTyped(Txtdt->text()), List1->currentText(),
                             DcDoctor->text(), Dc1Party->text());
        });
        if (finished) {
            PrintBill();
            ClearBill();
            MdlKorvane::RetailSale1FieldsOff();
            MdlKorvane::RetailSale1BrowseButtons();
        }
    }
    MoreEntry.clear();
}

void frmretailsale_1::TxtMore_Answer(MoreSaveFrame::Answer answer)
{
    MoreEntry = answer == MoreSaveFrame::Answer::More ? "Y" : "";
    CmdSave_Click();
}

void frmretailsale_1::PrintBill()
{
    Trap::procedure("PrintBill",
                    [this] { PrintFinishedBill(EntryKind, List1->currentText(), SavedBillNo, SavedDate); });
}

void frmretailsale_1::Cmdprint_Click()
{
    Trap::lastError(EntryErrorTitle,
                    [this] { PrintRetailBill(EntryKind, List1->currentText(), txtdoc_no->text(), Txtdt->text()); });
}

void frmretailsale_1::CMDMORE_Click()
{
    Trap::lastError(EntryErrorTitle, [this] {
        if (saleHadRows && !txtdoc_no->text().isEmpty()) {
            SavedBillNo = txtdoc_no->text();
            SavedDate = Txtdt->text();
            SavedParty = Dc1Party->text();
            SavedType = List1->currentText();
            SavedDoctor = DcDoctor->text();
            for (QWidget *w : {static_cast<QWidget *>(List1), static_cast<QWidget *>(txtdoc_no),
                               static_cast<QWidget *>(Txtdt), static_cast<QWidget *>(Dc1Party)})
                w->setEnabled(false);
            txtdoc_no->setText(SavedBillNo);
            Txtdt->setText(SavedDate);
            Dc1Party->setText(SavedParty);
            List1->setCurrentText(SavedType);
            DcDoctor->setText(SavedDoctor);
            txtusername->setText(MdlKorvane::EntryUser);
            Dc3Item->setFocus();
        }
        lblFieldLabel[14]->clear();
        lblFieldLabel[15]->clear();
    });
}

void frmretailsale_1::Cmdeditmore_Click()
{
    Trap::lastError(EntryErrorTitle, [this] {
        if (!saleHadRows || txtdoc_no->text().isEmpty()) return;
        // Lines added here join the bill on the screen: a stored bill's are the administrator's.
        if (!allowedInto({txtdoc_no->text(), Dates::parseTyped(Txtdt->text())}, 0, LastErrorTitle)) return;
        SavedBillNo = txtdoc_no->text();
        SavedDate = Txtdt->text();
        SavedParty = Dc1Party->text();
        SavedType = List1->currentText();
        // More lines for the bill: the next line starts empty, so that the stored line the boxes showed
        // is neither added again nor replaced by the new one.
        ClearLine();
        MdlKorvane::RetailSale1FieldsOn();
        txtdoc_no->setEnabled(true);
        Txtdt->setEnabled(false);
        Dc1Party->setEnabled(false);
        txtdoc_no->setText(SavedBillNo);
        Txtdt->setText(SavedDate);
        Dc1Party->setText(SavedParty);
        List1->setCurrentText(SavedType);
        txtusername->setText(MdlKorvane::EntryUser);
        Dc3Item->setFocus();
    });
}

bool frmretailsale_1::isBillType(const QString &type) const
{
    return !type.isEmpty() && List1->findText(type, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0;
}

void frmretailsale_1::List1_LostFocus()
{
    Trap::lastError(EntryErrorTitle, [this] {
        if (List1->currentText().isEmpty()) List1->setCurrentText("Cash");
        // A type typed in other letters ("credit") is the list's own; any other text stays for the save
        // to refuse.
        if (const int typed = List1->findText(List1->currentText(), Qt::MatchFixedString);
            typed >= 0 && !isBillType(List1->currentText()))
            List1->setCurrentIndex(typed);
        FillGrid();
    });
}

void frmretailsale_1::List1_KeyPress()
{
    List1_LostFocus();
    DcDoctor->setFocus();
}

bool frmretailsale_1::txtdoc_no_Validate()
{
    if (!txtdoc_no->text().isEmpty()) return true;
    Msg::critical("Can't be Blank.", LastErrorTitle);
    return false;
}

void frmretailsale_1::Txtdt_LostFocus()
{
    Trap::lastError(EntryErrorTitle, [this] {
        if (Txtdt->text().isEmpty()) Txtdt->setText(Dates::today());
        // A date the bill could not be stored under is refused here, so the box never locks with it.
        if (Txtdt->text().trimmed().size() < 10 || !Dates::isDate(Txtdt->text())) {
            Msg::critical("Invalid Input.", LastErrorTitle);
            Txtdt->setText(Dates::today());
        } else {
            Txtdt->setEnabled(false);
        }
    });
}

void frmretailsale_1::Txtdt_KeyPress()
{
    Txtdt_LostFocus();
    List1->setFocus();
}
