#include "legacysalefixture.h"

#include <functional>

// Every earlier retail screen keeps a stored bill from anyone but the administrator: F7 on a picked line,
// F7 on the whole bill (on the screens whose F7 takes it) and F3 over a picked line are refused with the
// message and the lines stay as they were; the administrator's F7 deletes.
TEST_F(LegacySale, AStoredBillIsTheAdministratorsOnEveryEarlierRetailScreen)
{
    const QString today = Dates::toIso(QDate::currentDate());
    const QString refusal = "Only the administrator can change a saved bill.";
    struct Screen {
        const char *name;
        bool f7TakesTheBill;
    } screens[] = {{"frmretailsale", false},
                   {"frmretailsale_new", true},
                   {"frmretailsale_1Previous", true},
                   {"FrmRetailsale_1Previous_1", true}};
    for (const Screen &s : screens) {
        SCOPED_TRACE(s.name);
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        for (const char *item : {"TENS", "THREES"})
            exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, doctor_nm, item_nm, qty, rate, amt, "
                 "vat_amt, net_amt, pack, MRP, SaleKind) VALUES ('5', ?, 'P', 'Cash', 'RAVI', 'Self', ?, 1, "
                 "25, "
                 "25, 3, 28, '10', 30, 'Retail')",
                 {today, item});
        const auto lines = [this] {
            return scalar(
                       "SELECT group_concat(AutoNo || ':' || qty, ',') FROM sale WHERE SaleKind = 'Retail'")
                .toString();
        };
        const QString stored = lines();
        const auto pickBillFive = [&] {
            key(Qt::Key_F6);
            ASSERT_TRUE(f->FrameSearch->isVisible());
            int row = -1;
            for (int r = 1; r < f->FrameSearch->VsSearch->rows() && row < 0; ++r)
                if (f->FrameSearch->VsSearch->textMatrix(r, 1) == "5") row = r;
            ASSERT_GT(row, 0);
            pickBill(row);
            ASSERT_EQ(text("txtdoc_no"), "5");
        };

        MdlKorvane::LoginRole = "User";
        open(s.name);
        pickBillFive();
        clickLine(1);
        msg->clear();
        key(Qt::Key_F7);
        EXPECT_EQ(msg->texts(), QStringList{refusal});
        EXPECT_EQ(msg->boxes.back().icon, Msg::Icon::Critical);
        EXPECT_EQ(lines(), stored);

        // Saving the picked line again would change it.
        f->txtqty->setText("4");
        msg->clear();
        key(Qt::Key_F3);
        EXPECT_EQ(msg->texts(), QStringList{refusal});
        EXPECT_EQ(lines(), stored);

        pickBillFive();
        msg->clear();
        key(Qt::Key_F7); // no line picked
        EXPECT_EQ(msg->texts(),
                  s.f7TakesTheBill ? QStringList{refusal} : QStringList{"Are you sure want to Delete"});
        EXPECT_EQ(lines(), stored);
        closeScreen();

        MdlKorvane::LoginRole = "Admin";
        open(s.name);
        pickBillFive();
        clickLine(1);
        msg->clear();
        key(Qt::Key_F7);
        EXPECT_FALSE(msg->saw(refusal));
        EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND doc_no = '5'"), 1);
        closeScreen();
    }
}

// "Retail Sale New" changes a bill's number, date or buyer by F11 and Ctrl+B: for anyone but the
// administrator the keys show the refusal and the frame stays shut.
TEST_F(LegacySale, RetailSaleNewBillChangeIsTheAdministrators)
{
    exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, item_nm, qty, rate, amt, net_amt, SaleKind) "
         "VALUES ('5', ?, 'P', 'Cash', 'RAVI', 'TENS', 1, 25, 25, 28, 'Retail')",
         {Dates::toIso(QDate::currentDate())});
    MdlKorvane::LoginRole = "User";
    open("frmretailsale_new");
    key(Qt::Key_F11);
    key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_FALSE(f->FrBillNo->isVisible());
    EXPECT_EQ(msg->texts(), QStringList({"Only the administrator can change a saved bill.",
                                         "Only the administrator can change a saved bill."}));
    closeScreen();
    MdlKorvane::LoginRole = "Admin";
    open("frmretailsale_new");
    key(Qt::Key_F11);
    EXPECT_TRUE(f->FrBillNo->isVisible());
}

// On every earlier retail screen each key and button by which another role could change a bill loaded
// from the book, or add a line to it, says the refusal and leaves the lines as they were: Edit (F8),
// more lines (F12, Ctrl+I, Edit More) and saving the line the load shows, which would add a copy of it.
TEST_F(LegacySale, EveryChangeOfAStoredBillByAUserIsRefusedWithTheMessage)
{
    const QString today = Dates::toIso(QDate::currentDate());
    const QString refusal = "Only the administrator can change a saved bill.";
    struct Screen {
        const char *name;
        bool ctrlLetters;
    } screens[] = {{"frmretailsale", false},
                   {"frmretailsale_new", true},
                   {"frmretailsale_1Previous", false},
                   {"FrmRetailsale_1Previous_1", false}};
    for (const Screen &s : screens) {
        SCOPED_TRACE(s.name);
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        for (const char *item : {"TENS", "THREES"})
            exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, doctor_nm, item_nm, qty, rate, "
                 "amt, vat_amt, net_amt, pack, MRP, username, SaleKind) VALUES ('5', ?, 'P', 'Cash', "
                 "'RAVI', 'Self', ?, 1, 25, 25, 3, 28, '10', 30, 'owner', 'Retail')",
                 {today, item});
        const auto lines = [this] {
            return scalar(
                       "SELECT group_concat(AutoNo || ':' || doc_no || ':' || emp_id || ':' || "
                       "username || ':' || qty || ':' || net_amt, ',') FROM sale WHERE SaleKind = 'Retail'")
                .toString();
        };
        const QString stored = lines();

        MdlKorvane::LoginRole = "User";
        open(s.name);
        struct Case {
            const char *what;
            std::function<void()> press;
        } cases[] = {
            {"F8", [&] { key(Qt::Key_F8); }},
            {"F12", [&] { key(Qt::Key_F12); }},
            {"Ctrl+I", [&] { key(Qt::Key_I, Qt::ControlModifier); }},
            {"Edit More", [&] { QTest::mouseClick(f->Cmdeditmore, Qt::LeftButton); }},
            {"F3 of the line the load shows", [&] { key(Qt::Key_F3); }},
        };
        for (const Case &c : cases) {
            if (!s.ctrlLetters && QString::fromLatin1(c.what).startsWith("Ctrl")) continue;
            SCOPED_TRACE(c.what);
            key(Qt::Key_F6);
            ASSERT_TRUE(f->FrameSearch->isVisible());
            int row = -1;
            for (int r = 1; r < f->FrameSearch->VsSearch->rows() && row < 0; ++r)
                if (f->FrameSearch->VsSearch->textMatrix(r, 1) == "5") row = r;
            ASSERT_GT(row, 0);
            pickBill(row);
            ASSERT_EQ(text("txtdoc_no"), "5");
            msg->clear();
            c.press();
            EXPECT_EQ(msg->texts(), QStringList{refusal});
            EXPECT_EQ(lines(), stored);
        }
        closeScreen();
    }
}
