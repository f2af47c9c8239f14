// Every stock report shows, for its day, the stock that StockMovements gives for that day.
#include "stockfixture.h"

#include "billing/stockmovements.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"
#include "reports/stock/form30.h"
#include "reports/stock/form32.h"
#include "reports/stock/form40.h"
#include "reports/stock/frmsearchstock_1.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace
{
const QDate Day1 = QDate::currentDate().addDays(-20);
const QDate Day2 = QDate::currentDate().addDays(-10);
const QDate Day3 = QDate::currentDate();

class StockOfTheDay : public StockReportTest
{
  public:
    // One medicine of ten tablets a strip: every kind of line on three days, and lines of another
    // medicine that must not count for it.
    void SetUp() override
    {
        StockReportTest::SetUp();
        exec("INSERT INTO item (item_nm, pack, ope_bal, MRP, p_rate, min_stk) VALUES "
             "('Para', '10X10', 6, 35, 20, 1000), ('Other', '10', 0, 10, 5, 1000)");
        line("purch", "P", "Para", "B1", 4, 1, Day1, "B");        // +50
        line("purch", "P", "Para", "B2", 2, 0, Day1, "C");        // a challan: +20
        line("purch", "P", "Other", "B1", 9, 0, Day1, "B");       // another medicine
        line("sale", "P", "Para", "B1", 7, 0, Day2, "Retail");    // -7 tablets
        line("sale", "S", "Para", "B2", 1, 0, Day2, "Wholesale"); // -10
        line("sale", "E", "Para", "B1", 3, 0, Day2, "Retail");    // an estimate: nothing
        line("purch", "S", "Para", "B1", 2, 0, Day2, "B");        // a sample: nothing
        line("purch", "R", "Para", "B1", 1, 0, Day2, "B");        // -10
        exec("INSERT INTO WholeSale (dt, item_nm, batch_no, expiry_dt, qty, deal, entrytype) VALUES (?, "
             "'Para', "
             "'B1', ?, 1, 0, 'P')",
             {iso(Day2), iso(Day3.addDays(20))});                 // -10
        line("sale", "R", "Para", "B1", 2, 0, Day3, "Retail");    // +2 tablets
        line("sale", "R", "Para", "B2", 1, 0, Day3, "Wholesale"); // +10
    }
    void line(const QString &table, const QString &kind, const QString &item, const QString &batch,
              double qty, double deal, const QDate &dt, const QString &docOrBook)
    {
        const QString expiry = iso(Day3.addDays(batch == "B1" ? 20 : 100));
        if (table == "purch")
            exec("INSERT INTO purch (doc_no, dt, emp_id, EntryType, DocType, item_nm, batch_no, qty, deal, "
                 "pack, "
                 "expiry_dt) VALUES ('P1', ?, 'Supplier', ?, ?, ?, ?, ?, ?, '10X10', ?)",
                 {iso(dt), kind, docOrBook, item, batch, qty, deal, expiry});
        else
            exec("INSERT INTO sale (doc_no, dt, EntryType, type, SaleKind, emp_id, item_nm, batch_no, qty, "
                 "deal, "
                 "pack, expiry_dt) VALUES ('1', ?, ?, ?, ?, 'CASH', ?, ?, ?, ?, '10X10', ?)",
                 {iso(dt), kind, kind == "E" ? "Estimate" : "Cash", docOrBook, item, batch, qty, deal,
                  expiry});
    }
    template <class Screen> Screen *press(const QDate &asOn)
    {
        Screen *f = Screen::instance();
        activate(f);
        auto *date = f->template findChild<MaskedBox *>("Text2");
        date->clear();
        date->setFocus();
        date->setCursorPosition(0);
        QTest::keyClicks(date, asOn.toString("ddMMyyyy"));
        if (auto *c = f->template findChild<QCheckBox *>("ChkTransacted")) c->setChecked(false);
        if (auto *c = f->template findChild<QCheckBox *>("ChkExport")) c->setChecked(false);
        QTest::mouseClick(f->template findChild<QPushButton *>("Command1"), Qt::LeftButton);
        return f;
    }
    // The balance a report printed for the medicine (and batch, in the batch-wise list); "none" when
    // it printed no such row.
    QString printed(const QString &item, const QString &batch = QString(), const char *extra = nullptr)
    {
        if (reports->jobs.empty()) return QStringLiteral("none");
        const QStringList names = column("Text1");
        const QStringList balances = column("TxtBalance");
        const QStringList extras = extra ? column(extra) : QStringList();
        for (int r = 0; r < names.size(); ++r)
            if (names[r] == item && (!extra || extras.value(r) == batch)) return balances.value(r);
        return QStringLiteral("none");
    }
    static QString asPrinted(const QVariant &v) { return QString::number(v.toDouble(), 'f', 2); }
    // A database without the kept batch stock (one opened before its sign-in made it).
    void dropKeptStock()
    {
        for (const char *table : {"sale", "purch", "wholesale"})
            for (const char *when : {"insert", "delete", "update"})
                exec(QStringLiteral("DROP TRIGGER tr_%1_batchstock_%2").arg(table, when));
        exec("DROP TABLE BatchStock");
    }
};

} // namespace

TEST_F(StockOfTheDay, EveryReportShowsTheStockOfItsDay)
{
    struct Report {
        const char *name;
        std::function<QString(StockOfTheDay &, const QDate &)> run; // the figure printed for Para
        bool listsWithoutLines; // a medicine whose lines all fall after the day is listed all the same
    };
    const Report reportsToRun[] = {
        {"Item Stock",
         [](StockOfTheDay &t, const QDate &d) {
             Screens::open("Form30", OpenArgs{"Item Stock", {}, false, {}});
             t.press<Form30>(d);
             return t.printed("Para");
         },
         true},
        {"Minimum Item Stock Level Statement",
         [](StockOfTheDay &t, const QDate &d) {
             Screens::open("Form30", OpenArgs{"Minimum Item Stock Level Statement", {}, false, {}});
             t.press<Form30>(d);
             return t.printed("Para");
         },
         true},
        {"Shop stock (Form40)",
         [](StockOfTheDay &t, const QDate &d) {
             t.press<Form40>(d);
             return t.printed("Para");
         },
         true},
        {"Earlier minimum stock (Form32)",
         [](StockOfTheDay &t, const QDate &d) {
             t.press<Form32>(d);
             return t.printed("Para");
         },
         false},
    };
    // The kept stock less the later lines, then the lines themselves (a database without the kept stock).
    for (const bool kept : {true, false}) {
        if (!kept) dropKeptStock();
        for (const QDate &day : {Day1.addDays(-1), Day1, Day2, Day3}) {
            const QVariant truth = StockMovements::ofItem("Para", day);
            const bool anyLine = day >= Day1;
            for (const Report &r : reportsToRun) {
                reports->clear();
                msg->clear();
                const QString shown = r.run(*this, day);
                const QString expected =
                    anyLine || r.listsWithoutLines ? asPrinted(truth) : QStringLiteral("none");
                EXPECT_EQ(shown, expected)
                    << r.name << " as on " << day.toString().toStdString() << " kept " << kept;
            }
        }
    }
    // Hand-worked, the last day: 6 opening + 50 + 20 - 7 - 10 - 10 - 10 + 2 + 10.
    EXPECT_DOUBLE_EQ(StockMovements::ofItem("Para", Day3).toDouble(), 51);
}

TEST_F(StockOfTheDay, BatchAndExpiryListsShowEachBatchsStock)
{
    for (const bool kept : {true, false}) {
        if (!kept) dropKeptStock();
        for (const QDate &day : {Day1, Day2, Day3}) {
            reports->clear();
            Screens::open("Form30", OpenArgs{"Item Stock (Batch wise)", {}, false, {}});
            press<Form30>(day);
            for (const char *batch : {"B1", "B2"})
                EXPECT_EQ(printed("Para", batch, "TxtExtra"),
                          asPrinted(StockMovements::ofBatch("Para", batch, day)))
                    << batch << " " << day.toString().toStdString() << " kept " << kept;
            // The opening stock stands in a row of no batch: the rows add up to the medicine's stock.
            EXPECT_EQ(printed("Para", "", "TxtExtra"), "6.00");
        }
        // The expiry list takes every line of a batch expiring in the window, whatever its date.
        reports->clear();
        OpenArgs expiry{"Item Stock (Expiry Date wise)", {}, false, {{OpenKeys::ExpiryOptions, true}}};
        Screens::open("Form30", expiry);
        Form30::instance()->selectExpiryDays(30);
        press<Form30>(Day3);
        const QString b1Expiry = Day3.addDays(20).toString("dd/MM/yyyy");
        EXPECT_EQ(printed("Para", b1Expiry, "TxtExtra"), asPrinted(StockMovements::ofBatch("Para", "B1")))
            << kept;
        EXPECT_EQ(printed("Para", Day3.addDays(100).toString("dd/MM/yyyy"), "TxtExtra"), "none") << kept;
    }
}

TEST_F(StockOfTheDay, StockSearchShowsTodaysStock)
{
    // A line dated tomorrow does not count today.
    line("sale", "P", "Para", "B1", 4, 0, Day3.addDays(1), "Retail");
    Screens::open("FrmSearchStock_1");
    FrmSearchStock_1 *f = FrmSearchStock_1::instance();
    activate(f);
    f->TxtSaltName->setFocus();
    QTest::keyClicks(f->TxtSaltName, "Par");
    QTest::keyClick(f->TxtSaltName, Qt::Key_Return);
    QTest::keyClick(f->Dc3Item, Qt::Key_Return);
    EXPECT_EQ(f->findChild<QLabel *>("lblFieldLabel14")->text(),
              QString::number(StockMovements::ofItem("Para", Day3).toDouble()));
    EXPECT_EQ(f->findChild<QLabel *>("lblFieldLabel14")->text(), "51");
}
