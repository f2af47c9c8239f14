#pragma once
#include "support/korvanetest.h"

#include "core/sql.h"
#include "platform/report/report.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"
#include "reports/ledgers/registerledgerreports.h"
#include "support/statementlog.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

// A shop's purchase and sale lines, vouchers and the report pages of the ledgers and statements,
// built row by row per test.
class LedgerReportTest : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        registerLedgerReportScreens();
    }

    // One purchase line: the bill total is on every line of the bill, as the purchase screen keeps it.
    void purch(const QString &kind, const QString &docNo, const QString &dt, const QString &supplier,
               const QString &item, double qty, double amt, double billTotal, const QVariant &deal = 0)
    {
        exec("INSERT INTO purch (EntryType, doc_no, dt, emp_id, item_nm, qty, amt, net_amt, deal) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {kind, docNo, dt, supplier, item, qty, amt, billTotal, deal});
    }
    void purchSides(const QString &docNo, const QString &dt, const QString &supplier, double roundOff,
                    double splDisc)
    {
        exec("INSERT INTO PurchRound (doc_no, Dt, emp_id, Amt) VALUES (?, ?, ?, ?)",
             {docNo, dt, supplier, roundOff});
        exec("INSERT INTO PurchSplDisc (doc_no, Dt, emp_id, Amt) VALUES (?, ?, ?, ?)",
             {docNo, dt, supplier, splDisc});
    }
    // One counter line: its own net in net_amt.
    void sale(const QString &kind, const QString &docNo, const QString &dt, const QString &buyer,
              const QString &item, double qty, double amt, const QString &type = "Cash",
              const QString &book = "Retail")
    {
        exec("INSERT INTO sale (EntryType, type, SaleKind, doc_no, dt, emp_id, item_nm, qty, amt, net_amt) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {kind, type, book, docNo, dt, buyer, item, qty, amt, amt});
    }
    void voucher(const QString &dt, const QString &head, const QString &category, const QString &vType,
                 double amount)
    {
        exec("INSERT INTO DayBook (Dt, AccountHead, category, V_Type, Net_Amount) VALUES (?, ?, ?, ?, ?)",
             {dt, head, category, vType, amount});
    }

    // Types a date into a masked box as the operator does.
    static void typeDate(QWidget *screen, const char *box, const QString &date)
    {
        auto *b = screen->findChild<MaskedBox *>(box);
        b->clear();
        b->setFocus();
        b->setCursorPosition(0);
        QTest::keyClicks(b, QString(date).remove('/'));
    }
    // Picks a name in a list by clicking it.
    static void pick(DataList *list, const QString &name)
    {
        for (int r = 0; r < list->listCount(); ++r)
            if (list->listText(r) == name) {
                const QModelIndex i = list->model()->index(r, 0);
                list->scrollTo(i);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(i).center());
                return;
            }
        ADD_FAILURE() << "no " << name.toStdString() << " in the list";
    }
    static void press(QWidget *screen)
    {
        QTest::mouseClick(screen->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    }
    // Shows a period report, types its period and presses OK.
    template <class Screen> void runPeriod(const QString &from, const QString &to)
    {
        Screen *f = Screen::instance();
        activate(f);
        typeDate(f, "Text1", from);
        typeDate(f, "Text2", to);
        press(f);
    }

    // The texts of one detail field on every page, top to bottom.
    QStringList column(const QString &field) const
    {
        QStringList out;
        const ReportDocument &doc = *reports->last().document;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const auto *i : doc.page(p).find(field))
                out << i->text();
        return out;
    }
    // A label's text on the last page.
    QString label(const QString &name) const
    {
        const ReportDocument &doc = *reports->last().document;
        const auto *i = doc.page(doc.pageCount() - 1).item(name);
        return i ? i->text() : QStringLiteral("<none>");
    }
    // A label's text on the first page.
    QString header(const QString &name) const
    {
        const auto *i = reports->last().document->page(0).item(name);
        return i ? i->text() : QStringLiteral("<none>");
    }
    QString shown() const { return msg->texts().join("|"); }

    // How the statements of the log that fill a scratch table from the sale lines read their tables: the
    // steps of their plans on the tables named (a pattern of names and aliases), in the order they ran.
    static QStringList reads(const StatementLog &log, const QString &tables)
    {
        const QRegularExpression on(QStringLiteral("^(SCAN|SEARCH) (%1)( |$)").arg(tables));
        QStringList steps;
        for (const QString &text : log.texts) {
            if (!text.trimmed().startsWith("INSERT INTO repled") || !text.contains("FROM sale")) continue;
            QSqlQuery q = Sql::exec("EXPLAIN QUERY PLAN " + text,
                                    {{":fromDt", "2026-04-01"}, {":toNext", "2026-05-01"}});
            while (q.next())
                if (on.match(q.value(3).toString()).hasMatch()) steps << q.value(3).toString();
        }
        return steps;
    }
};
