#include "frmparty.h"
#include "core/errors.h"
#include "core/sql.h"
#include "platform/ui/recordcursor.h"

namespace
{
const char *const DeleteParty = R"(DELETE FROM party WHERE emp_id = :name)";
const char *const InsertParty = R"(
INSERT INTO party (emp_id, E_mail, drugs_licen, TinNo, Mobileno, TelNo, City, detail, ExpiryDays, GSTNo, Party_Code)
VALUES (:name, :email, :licence, :tin, :mobile, :tel, :city, :detail, :expiry, :gst, :code))";
const char *const TouchShop = R"(UPDATE compmaster SET compname = compname)";

RecordMasterConfig screenConfig()
{
    RecordMasterConfig c;
    c.objectName = "FrmParty";
    c.caption = "Party Master ";
    c.table = "party";
    // TinNo holds 20 characters and ExpiryDays 4: the boxes take no more.
    c.fields = {{"txtemp_ID", "Party Name", 35, "emp_id"},
                {"TxtParty_Code", "Party Code", 10, "Party_Code"},
                {"txtdetail", "Detail", 125, "detail", true, true},
                {"TxtCity", "City", 50, "City"},
                {"TxtMobile", "Mobile", 50, "Mobileno"},
                {"TxtTinNo", "Tin No.", 20, "TinNo"},
                {"TxtTelno", "TelNo", 50, "TelNo"},
                {"Textdrugs_licen", "Drugs Licence No.", 60, "drugs_licen"},
                {"TextE_mail", "Email id:", 50, "E_mail"},
                {"TxtExpiryDays", "Expiry Alert in Days", 4, "ExpiryDays"},
                {"TxtGstNo", "GST No.", 50, "GSTNo"}};
    c.enterChain = {"txtemp_ID", "TxtParty_Code", "txtdetail",       "TxtCity",   "TxtMobile",
                    "TxtTinNo",  "TxtTelno",      "Textdrugs_licen", "TextE_mail"};
    c.boxTitle = LastErrorTitle;
    c.reloadOrder = "ORDER BY emp_id";
    c.deleteGuards = {{"sale", "Can't be Deleted. Delete entry from sale first."},
                      {"WholeSale", "Can't be Deleted. Delete entry from whole sale first."},
                      {"purch", "Can't be Deleted. Delete entry from purchase first."}};
    return c;
}
} // namespace

FrmParty::FrmParty(QWidget *parent) : RecordMaster(screenConfig(), parent) {}

void FrmParty::save()
{
    const QString name = text("txtemp_ID");
    if (name.isEmpty()) {
        message(QStringLiteral("Unable to Save."), Msg::Icon::Critical);
        return;
    }
    {
        // The supplier's earlier row goes only when its new row is stored.
        Sql::Transaction t;
        Sql::exec(DeleteParty, {{":name", name}});
        Sql::exec(InsertParty, {{":name", name},
                                {":email", text("TextE_mail")},
                                {":licence", text("Textdrugs_licen")},
                                {":tin", text("TxtTinNo")},
                                {":mobile", text("TxtMobile")},
                                {":tel", text("TxtTelno")},
                                {":city", text("TxtCity")},
                                {":detail", text("txtdetail")},
                                {":expiry", text("TxtExpiryDays")},
                                {":gst", text("TxtGstNo")},
                                {":code", text("TxtParty_Code")}});
        Sql::exec(TouchShop);
        t.commit();
    }
    reload(config.reloadOrder);
    FieldsOff();
    BrowseButtons();
}
