// Grabs the retail sale screen in the middle of a bill into a PNG, for the documentation.
// Run under a virtual display: xvfb-run -a -s "-screen 0 1366x768x24" build/bench/sale/shot_retailsale out.png
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/ui/datacombo.h"
#include "sale/frmretailsale_1.h"
#include "billing/moresaveframe.h"
#include "sale/salescreens.h"
#include "platform/ui/screens.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {
void key(int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); }
void type(const QString &t) { QTest::keyClicks(QApplication::focusWidget(), t); }
void settle() { QTest::qWait(50); }
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("retail-sale.png");
    QTemporaryDir dir;
    qputenv("KORVANE_HOME", dir.path().toUtf8());
    MdlKorvane::OpenConnection();
    MdlKorvane::LoginUser = "counter";
    MdlKorvane::LoginRole = "Admin";
    Sql::exec("UPDATE Setup SET Choice = 'Y' WHERE Code = 'GSTRETB'");
    const struct { const char *name, *pack; double mrp, vat; const char *batch, *expiry; } stock[] = {
        {"PARACETAMOL 500 TAB", "10", 45, 12, "PC2301", "2026-05-28"},
        {"AZITHROMYCIN 250 TAB", "1X6", 118.5, 12, "AZ9912", "2026-11-28"},
        {"CETIRIZINE 10 TAB", "10", 22, 12, "CT4410", "2027-02-28"},
        {"ORS SACHET ORANGE", "1", 21, 5, "OR0087", "2026-08-28"},
        {"PANTOPRAZOLE 40 TAB", "1X15", 155, 12, "PZ7781", "2027-06-28"},
    };
    for (const auto &s : stock) {
        Sql::exec("INSERT INTO item (item_nm, pack, p_rate, MRP, vat_per) VALUES (:n, :p, :r, :m, :v)",
                  {{":n", s.name}, {":p", s.pack}, {":r", s.mrp * 0.7}, {":m", s.mrp}, {":v", s.vat}});
        Sql::exec("INSERT INTO purch (item_nm, batch_no, qty, pack, MRP, expiry_dt, dt, EntryType) "
                  "VALUES (:n, :b, 20, :p, :m, :e, '2025-01-01', 'P')",
                  {{":n", s.name}, {":b", s.batch}, {":p", s.pack}, {":m", s.mrp}, {":e", s.expiry}});
    }
    registerSaleScreens();
    MdlKorvane::EntryMode = "P";
    Screens::open("frmretailsale_1", OpenArgs{"Sale Entry"});
    auto *f = frmretailsale_1::existing();
    f->resize(1366, 740);
    f->move(0, 0);
    f->activateWindow();
    QTest::qWaitForWindowActive(f);

    key(Qt::Key_F2);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    type("Dr. S. Mehta");
    key(Qt::Key_Return);
    type("Anita Sharma");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    auto sell = [&](const QString &search, const QString &disc, const QString &qty, bool last) {
        type(search);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        type(disc);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        if (QApplication::focusWidget() != f->txtqty) key(Qt::Key_Return);
        type(qty);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        if (!last) key(Qt::Key_Return);
        settle();
    };
    sell("PARA", "10", "5", false);
    sell("AZI", "", "6", false);
    sell("CET", "5", "10", false);
    sell("PANTO", "", "15", true); // the More / Save box stands open over the fourth line
    settle();
    f->grab().save(out);
    return 0;
}
