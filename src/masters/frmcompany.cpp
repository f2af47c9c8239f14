#include "frmcompany.h"
#include "platform/ui/boxtext.h"
#include "platform/ui/leavewatcher.h"
#include "platform/ui/multilinebox.h"
#include "core/appevents.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/ui/msgbox.h"

#include <QGridLayout>
#include <QLabel>
#include <QSqlQuery>

namespace
{
const QString Caption = QStringLiteral("Shop Master");

const char *const FirstShopRow = R"(
SELECT compname, address1, City, Telno, Mobileno, E_mail, Drugs_licen, Tinno, Line1, Line2, Line3, GSTNo, SSAINo
FROM compmaster ORDER BY rowid LIMIT 1)";
const char *const CountShopRows = R"(SELECT count(*) FROM compmaster)";
const char *const InsertShop = R"(
INSERT INTO compmaster (compname, Drugs_licen, address1, City, Telno, Mobileno, Tinno, E_mail, Line1, Line2, Line3,
                        GSTNo, SSAINo)
VALUES (:name, :licence, :address, :city, :tel, :mobile, :tin, :email, :line1, :line2, :line3, :gst, :ssai))";
// The shop keeps one set of details: every row takes them.
const char *const UpdateShop = R"(
UPDATE compmaster SET compname = :name, Drugs_licen = :licence, E_mail = :email, address1 = :address, City = :city,
       Telno = :tel, Mobileno = :mobile, Tinno = :tin, Line1 = :line1, Line2 = :line2, Line3 = :line3,
       GSTNo = :gst, SSAINo = :ssai)";
} // namespace

FrmCompany::FrmCompany(QWidget *parent) : FormBase(parent)
{
    setObjectName("FrmCompany");
    setCaption(Caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto box = [this](const char *name, int length) {
        auto *b = new QLineEdit(this);
        b->setObjectName(name);
        BoxText::limit(b, length);
        return b;
    };
    txtCompName = box("txtCompName", 50);
    txtAddress = new MultiLineBox(100, this);
    txtAddress->setObjectName("txtAddress");
    txtAddress->setFixedHeight(60);
    TxtCity = box("TxtCity", 50);
    TxtMobile = box("TxtMobile", 50);
    TxtTinNo = box("TxtTinNo", 50);
    TxtTelno = box("TxtTelno", 50);
    Textdrugs_licen = box("Textdrugs_licen", 50);
    TextE_mail = box("TextE_mail", 50);
    TxtGstNo = box("TxtGstNo", 50);
    TxtSSAINo = box("TxtSSAINo", 50);
    TxtLine1 = box("TxtLine1", 50);
    TxtLine2 = box("TxtLine2", 50);
    TxtLine3 = box("TxtLine3", 50);
    CmdSave = new QPushButton(QStringLiteral("&Save"), this);
    CmdSave->setObjectName("CmdSave");

    auto *g = new QGridLayout(this);
    int row = 0;
    auto add = [&](const QString &label, QWidget *w) {
        g->addWidget(new QLabel(label, this), row, 0);
        g->addWidget(w, row++, 1);
    };
    add("Shop Name", txtCompName);
    add("Address", txtAddress);
    add("City", TxtCity);
    add("Mobile", TxtMobile);
    add("Tin No.", TxtTinNo);
    add("TelNo", TxtTelno);
    add("Drugs Licence No.", Textdrugs_licen);
    add("Email id:", TextE_mail);
    add("GST No.", TxtGstNo);
    add("SSAI No.", TxtSSAINo);
    g->addWidget(new QLabel(QStringLiteral("Terms & Conditions for Retail Sale Bill"), this), row++, 0, 1, 2);
    add("Line 1", TxtLine1);
    add("Line 2", TxtLine2);
    add("Line 3", TxtLine3);
    g->addWidget(CmdSave, row, 1, Qt::AlignRight);

    LeaveWatcher::watch(txtCompName, "txtCompName_LostFocus", [this] { txtCompName_LostFocus(); });
    connect(CmdSave, &QPushButton::clicked, this,
            [this] { FormBase::guarded("CmdSave_Click", [this] { CmdSave_Click(); }); });
}

void FrmCompany::Form_Load()
{
    Trap::description(Caption, Msg::Icon::Critical, [this] {
        MdlKorvane::OpenConnection();
        QSqlQuery q = Sql::exec(FirstShopRow);
        if (!q.next()) {
            Msg::show(QStringLiteral("No Company information found.Please enter company information."),
                      Msg::Buttons::Ok, Msg::Icon::Information, Caption);
            TxtLine1->setText(QStringLiteral("Goods once sold will not be taken back."));
            TxtLine2->setText(QStringLiteral("Take medicine as per Doctor advice."));
            TxtLine3->setText(QStringLiteral("All subject to _________ jurisdiction only."));
            return;
        }
        BoxText::set(txtCompName, q.value(0).toString());
        txtAddress->setText(q.value(1).toString());
        const std::initializer_list<std::pair<QLineEdit *, int>> boxes = {
            {TxtCity, 2},         {TxtTelno, 3},  {TxtMobile, 4}, {TextE_mail, 5},
            {Textdrugs_licen, 6}, {TxtTinNo, 7},  {TxtLine1, 8},  {TxtLine2, 9},
            {TxtLine3, 10},       {TxtGstNo, 11}, {TxtSSAINo, 12}};
        for (const auto &[box, column] : boxes)
            BoxText::set(box, q.value(column).toString());
    });
}

void FrmCompany::txtCompName_LostFocus()
{
    if (txtCompName->text().trimmed().isEmpty())
        Msg::show(QStringLiteral("Blank not allowed."), Msg::Buttons::Ok, Msg::Icon::Information, Caption);
}

void FrmCompany::CmdSave_Click()
{
    if (txtCompName->text().isEmpty()) {
        Msg::show(QStringLiteral("Blank company not allowed."), Msg::Buttons::Ok, Msg::Icon::Information,
                  Caption);
        return;
    }
    // A refused statement leaves the details as they were and tells the owner why.
    if (!Trap::description(Caption, Msg::Icon::Critical, [this] { saveShop(); })) return;
    Msg::show(QStringLiteral("Saved."), Msg::Buttons::Ok, Msg::Icon::Information, Caption);
}

void FrmCompany::saveShop()
{
    const Sql::Binds values = {{":name", txtCompName->text()},   {":licence", Textdrugs_licen->text()},
                               {":address", txtAddress->text()}, {":city", TxtCity->text()},
                               {":tel", TxtTelno->text()},       {":mobile", TxtMobile->text()},
                               {":tin", TxtTinNo->text()},       {":email", TextE_mail->text()},
                               {":line1", TxtLine1->text()},     {":line2", TxtLine2->text()},
                               {":line3", TxtLine3->text()},     {":gst", TxtGstNo->text()},
                               {":ssai", TxtSSAINo->text()}};
    {
        Sql::Transaction t;
        const bool hasRow = Sql::scalar(CountShopRows).toInt() > 0;
        Sql::exec(hasRow ? UpdateShop : InsertShop, values);
        t.commit();
    }
    MdlKorvane::LoadShopDetails();
    emit AppEvents::instance().shopDetailsSaved();
}
