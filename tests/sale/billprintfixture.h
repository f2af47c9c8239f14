/*
 * Gives bill tests a shop with known details and print options, and two ways to work on it: rows
 * written into the sale table, and texts read back from a printed page. A test fills a Line,
 * stores it with addLine, sets its options, lets a print screen make a report and checks the page
 * through itemText. Options have to be set before the screen prints, since the finished page is
 * what gets read.
 */
#pragma once
#include "support/korvanetest.h"

#include "core/mdlkorvane.h"
#include "platform/report/reportdocument.h"
#include "platform/report/reportpage.h"
#include "sale/billprintscreens.h"

#include <QDate>
#include <QString>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup when a check fails; without it a QString,
// being a container, would print as a list of characters.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// A shop with its details set, the print screens registered and helpers that put retail lines into
// sale the way the counter stores them.
class BillPrintTest : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        registerBillPrintScreens();
        using namespace MdlKorvane;
        ShopTitle = "Shree Medicals";
        ShopAddress = "12 Station Road";
        ShopCity = "Nashik";
        ShopPhone = "0253-2345678";
        ShopMobile = "9822012345";
        ShopDrugLicence = "20B-1234";
        ShopGstNo = "27ABCDE1234F1Z5";
        exec("DELETE FROM compmaster");
        exec("INSERT INTO compmaster (compname, address1, mobileno, Line1, Line2, Line3) VALUES (?, ?, ?, ?, "
             "?, ?)",
             {"Shree Medicals", "12 Station Road, Nashik", "9822012345",
              "Goods once sold will not be taken back.", "Subject to Nashik jurisdiction.",
              "Get well soon."});
        setOption("BOSP", "N");
        setOption("GSTRETB", "Y");
        setOption("PRBNP", "N");
        setOption("PRINT2C", "N");
        setOption("PRINT3C", "N");
    }

    void setOption(const QString &code, const QString &choice)
    {
        // Deleting first leaves one row for the code. A null choice stops there, so the code has
        // no row at all; an empty choice that isn't null is still stored.
        exec("DELETE FROM Setup WHERE Code = ?", {code});
        if (!choice.isNull()) exec("INSERT INTO Setup (Code, Choice) VALUES (?, ?)", {code, choice});
    }

    struct Line {
        QString item = "Crocin 500 Tab";
        QString batch = "B1234";
        QString expiry = "2027-03-28";
        QString pack = "1X10";
        // Tax is inside the amount: 30 at 12 % holds 30 * 12 / 112 = 3.21.
        double qty = 10, rate = 30, mrp = 32, amt = 30, vatPer = 12, vatAmt = 3.21, discAmt = 0, net = 30;
        QString entryType = "P";
        QString type = "Cash";
        QString kind = "Retail";
    };

    void addLine(const QString &docNo, const QDate &dt, const Line &l, const QString &buyer = "Ramesh Patil",
                 const QVariant &user = QString("asha"), const QString &doctor = "Dr. Kulkarni")
    {
        // Values bind by position, so their order must follow the column list. The buyer goes into
        // emp_id, an empty expiry is stored as NULL, and disc_per stays 0 even when discAmt is
        // set.
        exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, item_nm, batch_no, expiry_dt, pack, "
             "qty, rate,"
             " MRP, amt, disc_per, disc_amt, vat_per, vat_amt, net_amt, username, doctor_nm, SaleKind)"
             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {docNo,       dt.toString(Qt::ISODate),
              l.entryType, l.type,
              buyer,       l.item,
              l.batch,     l.expiry.isEmpty() ? QVariant() : QVariant(l.expiry),
              l.pack,      l.qty,
              l.rate,      l.mrp,
              l.amt,       0,
              l.discAmt,   l.vatPer,
              l.vatAmt,    l.net,
              user,        doctor,
              l.kind});
    }

    static QString itemText(const ReportPage &page, const QString &name)
    {
        // The marker keeps an item missing from the page apart from one that prints an empty text.
        const PageItem *i = page.item(name);
        return i ? i->text() : QStringLiteral("<none>");
    }
};
