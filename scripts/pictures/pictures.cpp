// Makes the pictures of the documentation from a sample shop in a data folder of its own:
//   korvane_pictures main-window FILE [SIGN_IN_FILE]  the main window after a sign-in (and the sign-in screen)
//   korvane_pictures wholesale-bills FOLDER           gstbill_P.pdf and gstbill_L.pdf of the wholesale screen
//   korvane_pictures earlier-wholesale-bill FOLDER    gstbill.pdf of the earlier wholesale screen
// scripts/pictures.sh builds it and runs it with a display for the window pictures.
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/passwords.h"
#include "core/sql.h"
#include "wholesale/frmsalewholesalenew.h"
#include "wholesale/gstbillprint.h"
#include "wholesale/wholesalescreens.h"
#include "platform/files/programlauncher.h"
#include "platform/report/reportfile.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgrecorder.h"
#include "platform/ui/screens.h"
#include "reports/layouts/wholesalebilllayouts.h"
#include "shell/frmloginp.h"
#include "shell/mainwindow.h"
#include "shell/shellscreens.h"
#include "wholesale/wholesalebillprint.h"

#include "billing/moresaveframe.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <stdexcept>

namespace
{

// Starts nothing and never ends the program: the sign-in and the main window stay in this process.
class StayingLauncher : public ProgramLauncher
{
  public:
    bool start(const QString &, const QStringList &) override { return true; }
    void endProgram(int) override {}
};

void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

void activate(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    (void)QTest::qWaitForWindowActive(w, 1000);
}

void enter(QWidget *w)
{
    QTest::keyClick(w, Qt::Key_Return);
}

// After the key, the operator's next box must have the focus.
void expectFocus(QWidget *w, const char *step)
{
    if (QApplication::focusWidget() != w) fail(QStringLiteral("the focus is not where %1 leaves it").arg(step));
}

void type(QWidget *w, const QString &text, const char *step)
{
    expectFocus(w, step);
    QTest::keyClicks(w, text);
    enter(w);
}

// Writes the sample bill 125 of 01/04/2026 as the print shows it.
void exportBill(const QString &layout, const QHash<QString, QString> &values, const QString &path)
{
    WholesaleBillPrint::exportPdf(layout, QStringLiteral("125"), QDate(2026, 4, 1), QStringLiteral("S"), values,
                                  path);
    std::printf("%s\n", qPrintable(QDir::toNativeSeparators(path)));
}

const char ShopRow[] =
    "INSERT INTO compmaster (compname, address1, City, Telno, Mobileno, Drugs_licen, GSTNo, Line1, Line2, "
    "Line3) VALUES ('Shree Medicals', '12 Station Road', 'Pune', '020-2345', '98220 11111', '20B-1234', "
    "'27ABCDE1234F1Z5', 'Goods once sold will not be taken back.', 'Subject to Pune jurisdiction.', "
    "'Interest at 18% after 30 days.')";

// The main window as the operator sees it after signing in, on the whole screen.
void mainWindow(const QString &file, const QString &signInFile)
{
    StayingLauncher launcher;
    ProgramLauncher::setCurrent(&launcher);
    frmLoginp::setOnlineProbe([] { return false; });
    registerShellScreens();
    Sql::exec("INSERT INTO masspass ([user], [password], userrole) VALUES ('Meena', :hash, 'Admin')",
              {{":hash", Passwords::hash(QStringLiteral("Counter#1"))}});
    frmLoginp *login = frmLoginp::instance();
    activate(login);
    QTest::qWait(300);
    if (!signInFile.isEmpty() && !login->grab().save(signInFile)) fail("the sign-in picture was not written");
    login->txtUserName->clear();
    QTest::keyClicks(login->txtUserName, QStringLiteral("Meena"));
    login->txtPassword->clear();
    QTest::keyClicks(login->txtPassword, QStringLiteral("Counter#1"));
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    MainWindow *m = MainWindow::existing();
    if (!m) fail("the sign-in did not reach the main window");
    m->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    QTest::qWait(300);
    if (!m->grab().save(file)) fail("the picture was not written");
    std::printf("%s\n", qPrintable(QDir::toNativeSeparators(file)));
    MainWindow::unload();
    ProgramLauncher::setCurrent(nullptr);
}

// A wholesale bill over four tax slabs and a line without tax, in both layouts of the wholesale screen.
void wholesaleBills(const QString &folder)
{
    Sql::exec(ShopRow);
    Sql::exec("INSERT INTO masemp (emp_id, City, GSTNo) VALUES ('City Clinic', 'Pune', '27AAACC1111A1Z1')");
    // Each line's figures as the wholesale screen stores them: amount, discount, tax on the amount less
    // discount; the bill's total in every line.
    const struct {
        double qty, rate, disc, amt, discAmt, tax, taxAmt;
    } lines[] = {
        {10, 25.5, 10, 255, 25.5, 12, 27.54},      {5, 112, 0, 560, 0, 5, 28},
        {3, 45.75, 5, 137.25, 6.8625, 18, 23.46975}, {2, 410, 0, 820, 0, 28, 229.6},
        {6, 18, 0, 108, 0, 0, 0},
    };
    for (const auto &l : lines)
        Sql::exec("INSERT INTO sale (doc_no, dt, EntryType, SaleKind, type, emp_id, item_nm, HSN, batch_no, "
                  "expiry_dt, pack, qty, deal, MRP, rate, disc_per, disc_amt, amt, st_per, st_amt, net_amt, "
                  "Tpt, lr_no) VALUES ('125', '2026-04-01', 'S', 'Wholesale', 'Credit', 'City Clinic', "
                  "'Paracetamol 650', '3004', 'B1', '2027-05-28', '10', :qty, 0, 35, :rate, :disc, :discAmt, "
                  ":amt, :tax, :taxAmt, 2156.49725, 'Blue Dart', 'LR-5521')",
                  {{":qty", l.qty},
                   {":rate", l.rate},
                   {":disc", l.disc},
                   {":discAmt", l.discAmt},
                   {":amt", l.amt},
                   {":tax", l.tax},
                   {":taxAmt", l.taxAmt}});
    registerWholesaleBillLayouts();
    const auto values = WholesaleBillPrint::values(QStringLiteral("125"), QDate(2026, 4, 1), QStringLiteral("S"));
    for (const char *layout : {"gstbill_P", "gstbill_L"})
        exportBill(QLatin1String(layout), values,
                   QDir(folder).filePath(QLatin1String(layout) + QStringLiteral(".pdf")));
}

// A bill of three medicines typed into the earlier wholesale screen as the operator types it.
void earlierWholesaleBill(const QString &folder)
{
    Sql::exec("INSERT INTO compmaster (compname, address1, City, Telno, Mobileno, Drugs_licen, GSTNo) VALUES "
              "('Sagar Medical Agency', '4 Market Yard', 'Nashik', '0253-22110', '98500 12345', '21B-778', "
              "'27AAQFS1234K1Z9')");
    Sql::exec("INSERT INTO masemp (emp_id) VALUES ('Apex Chemists'), ('Lotus Pharma')");
    Sql::exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, HSN, Company) VALUES "
              "('Amoxil 500', '10', 100, 120, 150, 12, '3004', 'Zenith'),"
              "('Zincovit', '15', 50, 60, 70, 5, '3003', 'Vital'),"
              "('Zincovit Drops', NULL, 40, 45, 55, 10, '3003', 'Vital')");
    MdlKorvane::LoginRole = QStringLiteral("Admin");
    MdlKorvane::LoginUser = QStringLiteral("meena");
    registerEarlierWholesaleScreen();
    MdlKorvane::EntryMode = QStringLiteral("S");
    Screens::open(QStringLiteral("FrmSaleWholeSaleNew"), OpenArgs{});
    FrmSaleWholeSaleNew *f = FrmSaleWholeSaleNew::existing();
    activate(f);

    // The header: bill type, date, number, buyer, transport, LR number and date, discount per cent.
    f->List1->setFocus();
    enter(f->List1);
    type(f->Txtdt, QStringLiteral("01/04/2026"), "the bill type");
    type(f->txtdoc_no, QStringLiteral("125"), "the date");
    type(f->TxtPartySearch, QStringLiteral("Lotus"), "the bill number");
    expectFocus(f->Dc1Party, "the buyer search");
    enter(f->Dc1Party);
    type(f->txtTpt, QStringLiteral("Fast Cargo"), "the buyer");
    type(f->Txtlr_no, QStringLiteral("LR-77"), "the transport");
    enter(f->Txtlr_dt);
    type(f->txtdisc_per, QStringLiteral("5"), "the LR date");

    const struct {
        const char *item, *batch, *qty, *rate, *tax, *more;
    } lines[] = {{"Amoxil", "AX1", "10", "100", "12", "Y"},
                 {"Zincovit", "Z1", "6", "50", "5", "Y"},
                 {"Zincovit Drops", "ZD9", "4", "40", "18", "N"}};
    for (const auto &l : lines) {
        expectFocus(f->Text1, "the line before");
        f->Text1->selectAll();
        QTest::keyClicks(f->Text1, QLatin1String(l.item));
        enter(f->Text1);
        if (QApplication::focusWidget() == f->Dc3Item) enter(f->Dc3Item);
        type(f->txtbatch_no, QLatin1String(l.batch), "the medicine");
        type(f->TxtExpiryDt, QStringLiteral("30/06/2028"), "the batch");
        expectFocus(f->TxtMrp, "the expiry");
        enter(f->TxtMrp);
        enter(f->txtcase);
        enter(f->TxtDeal_Qty);
        type(f->txtqty, QLatin1String(l.qty), "the free goods");
        expectFocus(f->TxtSRate, "the quantity");
        enter(f->TxtSRate);
        expectFocus(f->txtrate, "the sale rate");
        f->txtrate->selectAll();
        QTest::keyClicks(f->txtrate, QLatin1String(l.rate));
        enter(f->txtrate);
        expectFocus(f->txtst_per, "the rate");
        f->txtst_per->selectAll();
        QTest::keyClicks(f->txtst_per, QLatin1String(l.tax));
        enter(f->txtst_per);
        if (!f->FrameSave->isVisible()) fail("the More / Save box did not come up");
        f->FrameSave->TxtMore->selectAll();
        QTest::keyClicks(f->FrameSave->TxtMore, QLatin1String(l.more));
        enter(f->FrameSave->TxtMore);
    }
    GstBillPrint::registerLayout();
    exportBill(QStringLiteral("gstbill"), GstBillPrint::values(QStringLiteral("125"), QDate(2026, 4, 1), QStringLiteral("S")),
               QDir(folder).filePath(QStringLiteral("gstbill.pdf")));
    FormBase::unloadAll();
}

int usage()
{
    std::fprintf(stderr, "usage: korvane_pictures main-window FILE [SIGN_IN_FILE]\n"
                         "       korvane_pictures wholesale-bills FOLDER\n"
                         "       korvane_pictures earlier-wholesale-bill FOLDER\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() < 2) return usage();
    const QString what = args[0];
    const QString target = QFileInfo(args[1]).absoluteFilePath();

    // A shop of its own, never the operator's data; dialogs answered by a recorder, never shown.
    QTemporaryDir home;
    qputenv("KORVANE_HOME", home.path().toUtf8());
    qunsetenv("KORVANE_BACKUP");
    Trap::installUncaughtHandler();
    MsgRecorder messages;
    try {
        MdlKorvane::OpenConnection();
        if (what == QLatin1String("main-window"))
            mainWindow(target, args.size() > 2 ? QFileInfo(args[2]).absoluteFilePath() : QString());
        else if (what == QLatin1String("wholesale-bills"))
            wholesaleBills(target);
        else if (what == QLatin1String("earlier-wholesale-bill"))
            earlierWholesaleBill(target);
        else
            return usage();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(what), e.what());
        for (const QString &t : messages.texts())
            std::fprintf(stderr, "  message: %s\n", qPrintable(t));
        return 1;
    }
    MdlKorvane::CloseConnection();
    return 0;
}
