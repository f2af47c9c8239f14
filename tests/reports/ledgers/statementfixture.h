/*
 * Gives a test its shop title, medicines and suppliers, and the steps to enter lines and run a
 * screen. A test adds its rows, takes the screen from open and passes it to run, which types both
 * dates and presses it.
 */
#pragma once
#include "ledgerfixture.h"

#include "core/mdlkorvane.h"

// Shop rows for the sale and purchase statements, and the statement dialogs driven as the operator does.
class StatementTest : public LedgerReportTest
{
  protected:
    void SetUp() override
    {
        LedgerReportTest::SetUp();
        MdlKorvane::ShopTitle = "Shree Medicals";
        exec("INSERT INTO item (item_nm) VALUES ('Crocin'), ('Dolo'), ('Zifi')");
        exec("INSERT INTO party (emp_id) VALUES ('Alpha Agencies'), ('Mehta Pharma')");
    }
    template <class Screen> Screen *open(const QString &caption = {})
    {
        Screen *f = Screen::instance();
        // The caption goes on before activation; an empty one keeps what the instance already has.
        if (!caption.isEmpty()) f->setCaption(caption);
        activate(f);
        return f;
    }
    template <class Screen> void run(Screen *f, const QString &from, const QString &to)
    {
        typeDate(f, "Text1", from);
        typeDate(f, "Text2", to);
        press(f);
    }
    static void typeInto(QWidget *box, const QString &text)
    {
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    // A purchase line with its tax and discount.
    void purchLine(const QString &kind, const QString &docNo, const QString &dt, const QString &item,
                   double qty, double amt, double billTotal, double deal, double tax, double discount,
                   const QString &supplier = "Mehta Pharma")
    {
        purch(kind, docNo, dt, supplier, item, qty, amt, billTotal, deal);
        // The highest AutoNo is the line just added above, so nothing may insert into purch
        // between the two calls.
        exec("UPDATE purch SET st_amt = ?, disc_amt = ? WHERE AutoNo = (SELECT max(AutoNo) FROM purch)",
             {tax, discount});
    }
};
