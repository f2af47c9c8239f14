#include "masters/frmcompany.h"
#include "masters/frmcompany_1.h"
#include "masters/frmemp.h"
#include "masters/frmhead.h"
#include "masters/frmitem.h"
#include "masters/frmitemnew.h"
#include "masters/frmparty.h"
#include "masters/frmsalt.h"
#include "masters/masdoctor.h"
#include "masterstest.h"
#include "core/mdlkorvane.h"

#include <functional>
#include <QLineEdit>

namespace
{
// The object name of the control that has the focus, or of the named control it belongs to.
QString focusedName()
{
    QWidget *w = QApplication::focusWidget();
    while (w && w->objectName().isEmpty() && w->parentWidget())
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}
} // namespace

class MasterTabOrder : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        MdlKorvane::LoginRole = "Admin";
    }
    // Tab pressed from the first field, `count` times: the names the focus passes through.
    static QStringList walk(FormBase *f, const QString &first, int count)
    {
        QWidget *start = f->findChild<QWidget *>(first);
        start->setFocus(Qt::TabFocusReason);
        QStringList seen{focusedName()};
        for (int i = 0; i < count; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            seen << focusedName();
        }
        return seen;
    }
};

// Tab walks every master's fields in the order they stand on the screen, row by row, each row left to
// right, then on to the buttons and the list, and round again. A record master's name box sends the focus
// on to the next field, not to Save.
TEST_F(MasterTabOrder, TabFollowsTheFieldsAsTheyStandOnEveryMaster)
{
    const auto addNew = [](RecordMaster *f) {
        f->Command1->click();
        typeInto(f->box("txtemp_ID"), "New Name");
        return f;
    };
    struct Screen {
        const char *name;
        std::function<FormBase *()> open;
        const char *first;
        QStringList walk;
    } screens[] = {
        {"frmemp",
         [&] { return addNew(frmemp::instance()); },
         "txtemp_ID",
         {"txtemp_ID", "txtdetail", "TxtCity", "TxtMobile", "TxtTinNo", "TxtTelno", "Textdrugs_licen",
          "TextE_mail", "TxtGstNo", "TxtPan", "Command7", "Command8", "Command9", "txtemp_ID"}},
        {"FrmParty",
         [&] { return addNew(FrmParty::instance()); },
         "txtemp_ID",
         {"txtemp_ID", "TxtParty_Code", "txtdetail", "TxtCity", "TxtMobile", "TxtTinNo", "TxtTelno",
          "Textdrugs_licen", "TextE_mail", "TxtExpiryDays", "TxtGstNo", "Command7", "Command8", "Command9",
          "txtemp_ID"}},
        {"FrmCompany",
         [] { return FrmCompany::instance(); },
         "txtCompName",
         {"txtCompName", "txtAddress", "TxtCity", "TxtMobile", "TxtTinNo", "TxtTelno", "Textdrugs_licen",
          "TextE_mail", "TxtGstNo", "TxtSSAINo", "TxtLine1", "TxtLine2", "TxtLine3", "CmdSave",
          "txtCompName"}},
        {"FrmSalt",
         [] { return FrmSalt::instance(); },
         "TxtSalt",
         {"TxtSalt", "VsFlex", "Command8", "TxtSalt"}},
        {"FrmHead",
         [] { return FrmHead::instance(); },
         "TxtHead",
         {"TxtHead", "LstGroup", "VsFlex", "Command8", "TxtHead"}},
        {"FrmCompany_1",
         [] { return FrmCompany_1::instance(); },
         "TxtHead",
         {"TxtHead", "VsFlex", "Command8", "TxtHead"}},
        {"MasDoctor",
         [] { return MasDoctor::instance(); },
         "TxtParty_name",
         {"TxtParty_name", "txtadd1", "txtcity", "txtph", "TxtComm", "VsGrid", "Command8", "Command9",
          "TxtParty_name"}},
        {"frmitemNew",
         [] { return frmitemNew::instance(); },
         "txtitem_nm",
         {"txtitem_nm",  "CmbSalt",  "CmbCompany", "TxtBarCode", "txtmin_stk",  "txtpack",
          "TxtStrength", "CmbClass", "txtp_rate",  "CmbMyItem",  "txts_rate",   "TxtWSR",
          "TxtTaxPer",   "OptTMYN",  "txtmrp",     "txtope_bal", "TXTRe_order", "TxtHSN",
          "TxtP1",       "TxtP2",    "CmbSch",     "VsFlex",     "txtitem_nm"}},
        {"frmitem",
         [] {
             auto *f = frmitem::instance();
             f->Command1->click();
             typeInto(f->txtitem_nm, "NEWMED");
             return f;
         },
         "txtitem_nm",
         {"txtitem_nm", "Combo1", "txtmin_stk", "txtpack", "txtp_rate", "txts_rate", "Text1", "txtmrp",
          "txtope_bal", "TXTRe_order"}},
    };
    for (const Screen &s : screens) {
        SCOPED_TRACE(s.name);
        FormBase *f = s.open();
        activate(f);
        EXPECT_EQ(walk(f, s.first, int(s.walk.size()) - 1), s.walk);
        msg->clear();
        f->unload();
        settle();
    }
}
