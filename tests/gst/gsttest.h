#pragma once
#include "support/korvanetest.h"

#include "core/mdlkorvane.h"
#include "gst/gstscreens.h"
#include "billing/taxbybill.h"
#include "platform/report/reportdocument.h"
#include "platform/ui/maskedbox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTest>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// A shop's purchase, retail, wholesale and older wholesale lines, written as their screens store them:
// retail lines with the tax inside the amount (vat_per, vat_amt), the others with it on top (st_per,
// st_amt); dates as ISO text.
class GstTest : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        registerGstScreens();
        // As every sign-in leaves a shop: the tax of each bill kept, the lines written below noted by day.
        TaxByBill::ensure();
    }

    struct Line {
        const char *docNo;
        const char *dt; // yyyy-mm-dd
        const char *party;
        double rate;
        double amt;
        double tax;
        const char *kind = "P"; // EntryType
        double disc = 0;
        const char *type = "Cash";
    };

    void purch(const Line &l)
    {
        exec("INSERT INTO purch (doc_no, dt, emp_id, EntryType, DocType, item_nm, qty, amt, disc_amt, "
             "st_per, st_amt, "
             "net_amt) VALUES (?, ?, ?, ?, 'B', 'Crocin', 1, ?, ?, ?, ?, ?)",
             {l.docNo, l.dt, l.party, l.kind, l.amt, l.disc, l.rate, l.tax, l.amt - l.disc + l.tax});
    }
    // A retail line: amt holds the tax, net_amt is amt less the discount.
    void retail(const Line &l)
    {
        exec("INSERT INTO sale (doc_no, dt, emp_id, EntryType, type, SaleKind, item_nm, qty, amt, disc_amt, "
             "vat_per, "
             "vat_amt, net_amt) VALUES (?, ?, ?, ?, ?, 'Retail', 'Crocin', 1, ?, ?, ?, ?, ?)",
             {l.docNo, l.dt, l.party, l.kind, l.type, l.amt, l.disc, l.rate, l.tax, l.amt - l.disc});
    }
    // A live wholesale line: the tax on top, the bill's total in net_amt of every line.
    void wholesale(const Line &l, double billTotal)
    {
        exec("INSERT INTO sale (doc_no, dt, emp_id, EntryType, type, SaleKind, item_nm, qty, amt, disc_amt, "
             "st_per, "
             "st_amt, net_amt) VALUES (?, ?, ?, ?, ?, 'Wholesale', 'Crocin', 1, ?, ?, ?, ?, ?)",
             {l.docNo, l.dt, l.party, l.kind, l.type, l.amt, l.disc, l.rate, l.tax, billTotal});
    }
    // A one-line bill of the older wholesale table: its discount is the line's per cent of its amount.
    void olderWholesale(const Line &l)
    {
        exec("INSERT INTO WholeSale (doc_no, dt, emp_id, entrytype, item_nm, qty, amt, disc_per, disc_amt, "
             "st_per, st_amt, net_amt) VALUES (?, ?, ?, ?, 'Crocin', 1, ?, ?, ?, ?, ?, ?)",
             {l.docNo, l.dt, l.party, l.kind, l.amt, l.amt != 0 ? l.disc * 100 / l.amt : 0.0, l.disc, l.rate,
              l.tax, l.amt - l.disc + l.tax});
    }
    // A bill of the oldest wholesale screen as it stores one: each line with the bill's discount per cent
    // and its tax on its amount less that per cent, then the bill's finish writes the whole bill's
    // discount and net into every line.
    void oldestWholesaleBill(const char *docNo, const char *dt, const char *party, double discPer,
                             const QList<std::pair<double, double>> &amountAndRate, const char *kind = "P")
    {
        for (const auto &[amt, rate] : amountAndRate)
            exec("INSERT INTO WholeSale (doc_no, dt, emp_id, entrytype, item_nm, qty, amt, disc_per, st_per, "
                 "st_amt) VALUES (?, ?, ?, ?, 'Crocin', 1, ?, ?, ?, ?)",
                 {docNo, dt, party, kind, amt, discPer, rate, (amt - amt * discPer / 100) * rate / 100});
        exec("WITH t AS (SELECT sum(amt) AS a, sum(st_amt) AS tx FROM WholeSale WHERE doc_no = ? AND dt = ?) "
             "UPDATE WholeSale SET disc_amt = (SELECT a FROM t) * disc_per / 100, "
             "net_amt = (SELECT a FROM t) - (SELECT a FROM t) * disc_per / 100 + (SELECT tx FROM t) "
             "WHERE doc_no = ? AND dt = ?",
             {docNo, dt, docNo, dt});
    }
    void buyer(const QString &name, const QVariant &gstNo)
    {
        exec("INSERT INTO masemp (emp_id, GSTNo) VALUES (?, ?)", {name, gstNo});
    }

    // Types a date into a masked box over its placeholders, as the operator does.
    static void typeDate(QWidget *screen, const char *box, const QString &ddmmyyyy)
    {
        auto *b = screen->findChild<MaskedBox *>(box);
        ASSERT_TRUE(b) << box;
        b->setFocus(Qt::TabFocusReason);
        b->setText(b->emptyText());
        b->setCursorPosition(0);
        QTest::keyClicks(b, QString(ddmmyyyy).remove('/'));
    }
    static void typeText(QWidget *screen, const char *box, const QString &text)
    {
        auto *b = screen->findChild<QLineEdit *>(box);
        ASSERT_TRUE(b) << box;
        b->setFocus(Qt::TabFocusReason);
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, text);
    }
    static void press(QWidget *screen, const char *button = "Command1")
    {
        auto *b = screen->findChild<QPushButton *>(button);
        ASSERT_TRUE(b) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // The texts of one detail field of the last report, top to bottom over every page.
    QStringList column(const QString &field) const
    {
        QStringList out;
        const ReportDocument &doc = *reports->last().document;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const auto *i : doc.page(p).find(field))
                out << i->text();
        return out;
    }
    QString label(const QString &name) const
    {
        const ReportDocument &doc = *reports->last().document;
        for (int p = doc.pageCount() - 1; p >= 0; --p)
            if (const auto *i = doc.page(p).item(name)) return i->text();
        return QStringLiteral("<none>");
    }
    // Every row of a table as "a|b|c" texts, in the order given.
    QStringList rows(const QString &sql)
    {
        QStringList out;
        QSqlQuery q(MdlKorvane::DbConnection());
        if (!q.exec(sql)) ADD_FAILURE() << sql.toStdString();
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < q.record().count(); ++c)
                cells << q.value(c).toString();
            out << cells.join('|');
        }
        return out;
    }
};
