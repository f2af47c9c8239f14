// Every list the owner exports to a spreadsheet holds each figure as the list prints it: a figure of a
// printed column is its printed text, and the column adds up to the printed total. A shop of uneven
// figures (a rate and a value of 6.666 that print as 6.67) shows where a sheet of raw figures would not.
#include "support/korvanetest.h"

#include "billing/billline.h"
#include "billing/purchasestore.h"
#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "platform/report/reportdocument.h"
#include "platform/sheet/sheettable.h"
#include "platform/sheet/xlsxreader.h"
#include "platform/ui/formbase.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"
#include "reports/ledgers/form31.h"
#include "reports/ledgers/frminvoicewisesale.h"
#include "reports/ledgers/registerledgerreports.h"
#include "reports/stock/form30.h"
#include "reports/stock/registerstockreports.h"
#include "shell/frmchild_previos.h"
#include "shell/mainwindow.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace
{
const QDate Today = QDate::currentDate();

// A figure as a number reads back, to every digit, so that 6.67 and 6.6659999999999986 differ.
QString exact(double v)
{
    return QString::number(v, 'g', 17);
}

class SheetsAsPrinted : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        MdlKorvane::LoginUser = "counter";
        // The dashboard's keys are every role's; a User's sheets are checked here.
        MdlKorvane::LoginRole = "User";
        Screens::clear();
        registerStockReportScreens();
        registerLedgerReportScreens();
        shop();
    }
    void TearDown() override
    {
        MainWindow::unload();
        FormBase::unloadAll();
        Screens::clear();
        KorvaneTest::TearDown();
    }

    // Five medicines of one unit a pack, each below its minimum and expiring within the month: three of
    // a single unit valued 6.666 (6.67 printed, three 20.01, where the raw figures make 20.00), one of
    // two units valued 166.144 at the rate 41.536, and one valued 83.07 at the rate 89.60 (figures whose
    // sixteen digits are 83.06999999999999 and 89.59999999999999). Three bills and three suppliers' bills of
    // 33.336, and a bill and a supplier's bill of 89.60.
    void shop()
    {
        const struct {
            const char *name;
            double rate, mrp, units;
        } items[] = {{"ACECLO PLUS", 6.666, 6.666, 1},
                     {"BETADINE", 6.666, 6.666, 1},
                     {"CALPOL 650", 6.666, 6.666, 1},
                     {"DOLO 650", 41.536, 83.072, 2},
                     {"ECOSPRIN 75", 89.6, 83.07, 1}};
        for (const auto &i : items) {
            exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, HSN, Company, ope_bal, "
                 "min_stk) VALUES (?, '1X1', ?, ?, ?, 12, '3004', 'Acme', 0, 500)",
                 {i.name, i.rate, i.mrp, i.mrp});
            BillLine l;
            l.dt = Today.addDays(-3);
            l.docNo = "INV-1";
            l.type = "Credit";
            l.party = "Sun Pharma";
            l.docType = "B";
            l.item = i.name;
            l.qty = i.units;
            l.rate = i.rate;
            l.amt = i.rate * i.units;
            l.batchNo = "B1";
            l.expiry = Today.addDays(20);
            l.entryType = "P";
            l.pack = "1X1";
            l.mrp = i.mrp;
            l.lrDt = Dates::blankTransportDate();
            PurchaseStore().saveLine(l, 0);
        }
        const QString day = Today.toString("yyyy-MM-dd");
        for (const char *bill : {"1", "2", "3"})
            exec("INSERT INTO sale (EntryType, type, SaleKind, doc_no, dt, emp_id, item_nm, qty, amt, "
                 "net_amt) VALUES ('P', 'Cash', 'Retail', ?, ?, 'Ramesh', 'ZIFI', 1, 33.336, 33.336)",
                 {bill, day});
        for (const char *supplier : {"Alpha Agencies", "Mehta Pharma", "Zenith Traders"})
            exec("INSERT INTO purch (EntryType, doc_no, dt, emp_id, item_nm, qty, amt, net_amt, deal) "
                 "VALUES ('P', 'S-1', ?, ?, 'ZIFI', 1, 33.336, 33.336, 0)",
                 {day, supplier});
        exec("INSERT INTO sale (EntryType, type, SaleKind, doc_no, dt, emp_id, item_nm, qty, amt, net_amt) "
             "VALUES ('P', 'Cash', 'Retail', '4', ?, 'Ramesh', 'ZIFI', 1, 89.6, 89.6)",
             {day});
        exec("INSERT INTO purch (EntryType, doc_no, dt, emp_id, item_nm, qty, amt, net_amt, deal) "
             "VALUES ('P', 'S-2', ?, 'Omkar Pharma', 'ZIFI', 1, 89.6, 89.6, 0)",
             {day});
    }

    // --- the screens, as the operator drives them ------------------------------------------------------

    static void typeDate(QWidget *screen, const char *box)
    {
        auto *b = screen->findChild<MaskedBox *>(box);
        b->clear();
        b->setFocus();
        b->setCursorPosition(0);
        QTest::keyClicks(b, Today.toString("ddMMyyyy"));
    }
    static void press(QWidget *screen)
    {
        QTest::mouseClick(screen->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    }
    // A list of the item stock screen by its menu caption, with "Export to Excel" ticked or not.
    void stockList(const QString &caption, bool exportTicked)
    {
        OpenArgs args{caption, {}, false, {}};
        if (caption.contains("Expiry")) args.extra.insert(OpenKeys::ExpiryOptions, true);
        Screens::open("Form30", args);
        Form30 *f = Form30::instance();
        activate(f);
        f->selectExpiryDays(30);
        typeDate(f, "Text2");
        f->findChild<QCheckBox *>("ChkExport")->setChecked(exportTicked);
        press(f);
    }
    template <class Screen> void periodList()
    {
        Screen *f = Screen::instance();
        activate(f);
        typeDate(f, "Text1");
        typeDate(f, "Text2");
        press(f);
    }
    // A key of the dashboard, pressed while one of its buttons holds the focus.
    void dashboardKey(Qt::Key key)
    {
        FrmChild_Previos *d = FrmChild_Previos::instance();
        activate(MainWindow::instance());
        d->CmdItem->setFocus();
        QTest::keyClick(d->CmdItem, key);
    }
    // The spreadsheet the last step handed to the desktop (a list's own is written once its page shows).
    QString sheetWritten()
    {
        for (int i = 0; i < 500 && msg->opened.isEmpty(); ++i)
            QTest::qWait(10);
        return msg->opened.isEmpty() ? QString() : msg->opened.last();
    }

    // --- what was printed and what was written ---------------------------------------------------------

    QStringList printed(const QString &field) const
    {
        QStringList out;
        const ReportDocument &doc = *reports->last().document;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const auto *i : doc.page(p).find(field))
                out << exact(QString(i->text()).remove(',').toDouble());
        return out;
    }
    QString printedTotal(const QString &label) const
    {
        const ReportDocument &doc = *reports->last().document;
        const auto *i = doc.page(doc.pageCount() - 1).item(label);
        return i ? i->text() : QStringLiteral("<none>");
    }
    // The figures of one column of the sheet, by its heading, from the first row of records (row 4).
    static QList<double> written(const SheetTable &sheet, const QString &heading)
    {
        QList<double> out;
        const int c = sheet.headingColumn(heading);
        for (int r = 3; c >= 0 && r < sheet.rowCount(); ++r)
            out << sheet.value(r, c).toDouble();
        return out;
    }
};

struct Column {
    const char *heading; // the sheet's
    const char *field;   // the page's detail field
    const char *total;   // the page's total label; none for a column without a total
};

} // namespace

TEST_F(SheetsAsPrinted, EveryExportedListHoldsItsFiguresAsPrinted)
{
    const QList<Column> stock{{"aqty", "TxtBalance", "LblSumQty"},
                              {"StockValue", "TxtValue", "LblStockValue"},
                              {"p_rate", "TxtRate", ""}};
    struct Case {
        const char *list;
        std::function<void()> page;    // shows the page the figures are checked against
        std::function<void()> export_; // writes the sheet, as the operator asks for it
        QList<Column> columns;
    };
    const Case cases[] = {
        {"Item Stock", [&] { stockList("Item Stock", true); }, {}, stock},
        {"Item Stock (Batch wise)", [&] { stockList("Item Stock (Batch wise)", true); }, {}, stock},
        {"Item Stock (Expiry Date wise)",
         [&] { stockList("Item Stock (Expiry Date wise)", true); },
         {},
         stock},
        {"Minimum Item Stock Level Statement",
         [&] { stockList("Minimum Item Stock Level Statement", true); },
         {},
         stock},
        // The dashboard writes its sheets unseen; the menu's page of the same list is what they must match.
        {"the dashboard's F2", [&] { stockList("Item Stock (Expiry Date wise)", false); },
         [&] { dashboardKey(Qt::Key_F2); }, stock},
        {"the dashboard's F3", [&] { stockList("Minimum Item Stock Level Statement", false); },
         [&] { dashboardKey(Qt::Key_F3); }, stock},
        {"Invoice Sale",
         [&] { periodList<frmInvoicewisesale>(); },
         {},
         {{"net_amt", "TxtNet_Amt", "Label1"}}},
        {"Party Ledger Consolidate", [&] { periodList<Form31>(); }, {}, {{"cramount", "txtbal", "Label1"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        reports->clear();
        msg->clear();
        c.page();
        ASSERT_FALSE(reports->jobs.empty()) << msg->texts().join("|").toStdString();
        if (c.export_) {
            ASSERT_TRUE(msg->opened.isEmpty());
            c.export_();
        }
        const QString path = sheetWritten();
        ASSERT_FALSE(path.isEmpty()) << msg->texts().join("|").toStdString();
        EXPECT_EQ(msg->texts().join("|").toStdString(), "");
        XlsxReader reader;
        SheetTable sheet;
        ASSERT_TRUE(reader.open(path) && reader.readSheet(0, sheet)) << reader.error().toStdString();
        // Every number of every sheet is in the file as it reads back, to the paisa: "89.6", never the
        // "89.59999999999999" of sixteen digits.
        ASSERT_GE(xlsxSheetCount(path), 1);
        for (int n = 1; n <= xlsxSheetCount(path); ++n)
            for (const auto &[cell, text] : xlsxNumberTexts(path, n)) {
                const QString figure = QString::number(text.toDouble(), 'g', QLocale::FloatingPointShortest);
                const qsizetype point = text.indexOf('.');
                EXPECT_TRUE(text == figure && (point < 0 || text.size() - point - 1 <= 2))
                    << "sheet " << n << " " << cell.toStdString() << ": " << text.toStdString();
            }
        for (const Column &col : c.columns) {
            SCOPED_TRACE(col.heading);
            const QList<double> figures = written(sheet, col.heading);
            QStringList cells;
            double sum = 0;
            for (double v : figures) {
                cells << exact(v);
                sum += v;
            }
            EXPECT_EQ(cells.join(" | ").toStdString(), printed(col.field).join(" | ").toStdString());
            if (*col.total)
                EXPECT_EQ(QString::number(sum, 'f', 2).toStdString(), printedTotal(col.total).toStdString());
        }
    }
}
