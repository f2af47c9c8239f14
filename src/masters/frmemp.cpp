#include "frmemp.h"
#include "platform/ui/leavewatcher.h"
#include "core/errors.h"
#include "core/sql.h"
#include "platform/ui/recordcursor.h"

#include <QLineEdit>

namespace
{
const char *const CountBuyer = R"(SELECT count(*) FROM masemp WHERE emp_id = :name)";

RecordMasterConfig screenConfig()
{
    RecordMasterConfig c;
    c.objectName = "frmemp";
    c.caption = "Buyer Master ";
    c.table = "masemp";
    c.fields = {{"txtemp_ID", "Party Name", 35, "emp_id", false, true},
                {"txtdetail", "Detail", 125, "detail", true, true},
                {"TxtCity", "City", 50, "City"},
                {"TxtMobile", "Mobile", 50, "Mobileno"},
                {"TxtTinNo", "Tin No.", 50, "TinNo"},
                {"TxtTelno", "TelNo", 50, "TelNo"},
                {"Textdrugs_licen", "DL / Card No.", 40, "drugs_licen"},
                {"TextE_mail", "Email id:", 50, "E_mail"},
                {"TxtGstNo", "GST No.", 50, "GSTNo"},
                {"TxtPan", "PAN:", 10, "PAN"}};
    c.enterChain = {"txtdetail",       "TxtCity",    "TxtMobile", "TxtTinNo", "TxtTelno",
                    "Textdrugs_licen", "TextE_mail", "TxtGstNo",  "TxtPan"};
    c.blankNameOnLeave = false;
    c.deleteGuards = {{"sale", "Can't be Deleted. Delete entry from sale first."},
                      {"WholeSale", "Can't be Deleted. Delete entry from whole sale first."}};
    return c;
}
} // namespace

frmemp::frmemp(QWidget *parent) : RecordMaster(screenConfig(), parent)
{
    // The chain's last box saves instead of moving to the Save button.
    onEnter(box("TxtPan"), [this] {
        TxtPan_LostFocus();
        if (Command7->isEnabled()) Command7->click();
    });
    onEnter(box("txtemp_ID"),
            [this] { Trap::procedure("txtEMP_ID_KEYPRESS", [this] { txtemp_ID_KeyPress(); }); });
    LeaveWatcher::watch(box("txtemp_ID"), "txtemp_ID_Validate",
                        [this] { trapLast([this] { txtemp_ID_Validate(); }); });
    LeaveWatcher::watch(box("TxtPan"), "TxtPan_LostFocus", [this] { TxtPan_LostFocus(); });
}

void frmemp::DuplicateBuyerCheck()
{
    const QString name = text("txtemp_ID");
    if (name.isEmpty()) return;
    trapLast([this, &name] {
        if (Sql::scalar(CountBuyer, {{":name", name}}).toInt() > 0) {
            DuplicateFlag = QStringLiteral("Y");
            focusLater(box("txtemp_ID"));
        } else {
            DuplicateFlag.clear();
        }
    });
}

// Enter in the name box checks the name and moves on to the address; a name already taken stops
// there with "Duplicate Entry." until the box has been left once with a free name.
void frmemp::txtemp_ID_KeyPress()
{
    if (!DuplicateFlag.isEmpty()) return;
    if (text("txtemp_ID").isEmpty()) message(QStringLiteral("Can't be blank."), Msg::Icon::Critical);
    DuplicateBuyerCheck();
    if (DuplicateFlag != QLatin1String("Y")) {
        // The name was just checked: moving on is not a second leave of the box.
        LeaveWatcher::Hold hold;
        box("txtdetail")->setFocus(Qt::TabFocusReason);
    } else {
        box("txtemp_ID")->setFocus();
        message(QStringLiteral("Duplicate Entry."), Msg::Icon::Critical);
    }
}

void frmemp::txtemp_ID_Validate()
{
    if (text("txtemp_ID").isEmpty()) message(QStringLiteral("Can't be blank."), Msg::Icon::Critical);
    // A free name lets the focus go where the operator sent it (Tab: on to the detail box).
    DuplicateBuyerCheck();
}

void frmemp::TxtPan_LostFocus()
{
    auto *pan = qobject_cast<QLineEdit *>(box("TxtPan"));
    if (pan->text() != pan->text().toUpper()) pan->setText(pan->text().toUpper());
}

void frmemp::save()
{
    if (text("txtemp_ID").isEmpty() || Adodc1->bof() || Adodc1->eof()) {
        message(QStringLiteral("Unable to Save."), Msg::Icon::Critical);
        return;
    }
    Adodc1->update();
    reload(config.reloadOrder);
    FieldsOff();
    BrowseButtons();
}
