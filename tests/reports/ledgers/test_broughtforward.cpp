// A ledger opens at what the party's account stood at on the day before its period, to the paisa, as the
// ledger of the earlier days closed it: a month's page and the next month's page follow on, and two months
// on one page close where the second month closes. The supplier balances give the same balance for the
// same days. Each report is run by the operator's keys over bills that end in paise: bills imported at the
// invoice's amount, a return of uneven tax, a wholesale return whose lines keep their net unrounded.
#include "ledgerfixture.h"

#include "reports/ledgers/form26.h"
#include "reports/ledgers/form26_pr.h"
#include "reports/ledgers/form31.h"
#include "reports/ledgers/form37.h"

#include <cmath>

namespace
{
enum class Book { Supplier, SupplierEarlier, RetailBuyer, WholesaleBuyer, SupplierBalances };

class BroughtForward : public LedgerReportTest
{
  protected:
    void SetUp() override
    {
        LedgerReportTest::SetUp();
        exec("INSERT INTO party (emp_id) VALUES ('LAXMI'), ('Omkar Distributors')");
        exec("INSERT INTO masemp (emp_id) VALUES ('Ramesh Patil'), ('City Hospital')");
        laxmi();
        omkar();
        rameshPatil();
        cityHospital();
    }

    // March: keyed bills PB-1 and PB-2 (4030.00), the workbook's bills IB-3 2154.60 and IB-4 409.50, a
    // return of 13.44 and a payment of 3000: owed on 31/03 3580.66. April: PB-6 of 112.00 on the 1st.
    void laxmi()
    {
        purch("P", "PB-1", "2026-03-02", "LAXMI", "DOLO 650", 100, 2231.68, 2500);
        purch("P", "PB-1", "2026-03-02", "LAXMI", "CETRIZINE", 10, 0.50, 2500);
        purchSides("PB-1", "2026-03-02", "LAXMI", 0.18, 0.18);
        purch("P", "PB-2", "2026-03-09", "LAXMI", "PANTOP 40", 15, 1366.07, 1530);
        imported("IB-3", "2026-03-12", "LAXMI", {{"AZEE 500", 1923.75, 230.85}, {"CALPOL", 0, 0}}, 2154.60);
        imported("IB-4", "2026-03-20", "LAXMI", {{"DOLO 650", 365.63, 43.87}}, 409.50);
        purch("R", "PR-5", "2026-03-23", "LAXMI", "DOLO 650", 1, 12, 13.44);
        voucher("2026-03-25", "LAXMI", "Vendor", "Dr", 3000);
        purch("P", "PB-6", "2026-04-01", "LAXMI", "CALPOL", 2, 100, 112);
    }
    // March: a bill of 500 and two returns of a line of 12.04 at 12 %, each keeping its tax of 1.4448, so
    // each return comes to 13.4848 and prints 13.48: owed on 31/03 473.04. April: a bill of 100.
    void omkar()
    {
        purch("P", "OB-1", "2026-03-03", "Omkar Distributors", "DOLO 650", 25, 500, 500);
        for (const char *docNo : {"OR-1", "OR-2"})
            exec(
                "INSERT INTO purch (EntryType, doc_no, dt, emp_id, item_nm, qty, amt, st_amt, net_amt) "
                "VALUES ('R', ?, '2026-03-16', 'Omkar Distributors', 'CETRIZINE', 2, 12.04, 1.4448, 13.4848)",
                {docNo});
        purch("P", "OB-2", "2026-04-06", "Omkar Distributors", "DOLO 650", 5, 100, 100);
    }
    // March: a counter bill of 120.45 and 80.10, a wholesale bill of 526.40 (on each of its lines), two
    // wholesale returns of one line each at its unrounded net 11.2448 (printed 11.24), a receipt of 500:
    // 204.47 owed on 31/03. April: a counter bill of 45.35.
    void rameshPatil()
    {
        sale("P", "10", "2026-03-04", "Ramesh Patil", "DOLO 650", 3, 120.45);
        sale("P", "10", "2026-03-04", "Ramesh Patil", "CETRIZINE", 2, 80.10);
        for (const char *item : {"PANTOP 40", "AZEE 500"}) {
            sale("S", "30", "2026-03-06", "Ramesh Patil", item, 5, 250, "Credit", "Wholesale");
            exec("UPDATE sale SET net_amt = 526.40 WHERE AutoNo = (SELECT max(AutoNo) FROM sale)");
        }
        for (const char *docNo : {"31", "32"}) {
            sale("R", docNo, "2026-03-18", "Ramesh Patil", "CALPOL", 1, 10.04, "Return", "Wholesale");
            exec("UPDATE sale SET net_amt = 11.2448 WHERE AutoNo = (SELECT max(AutoNo) FROM sale)");
        }
        voucher("2026-03-20", "Ramesh Patil", "Party", "Cr", 500);
        sale("P", "40", "2026-04-02", "Ramesh Patil", "DOLO 650", 1, 45.35);
    }
    // The oldest wholesale table, March: a bill of 1234.56 (on each of its two lines), a return of 10.05,
    // a receipt of 1000: 224.51 owed on 31/03. April: a bill of 99.99.
    void cityHospital()
    {
        const auto line = [this](const char *docNo, const char *dt, const char *item, double net,
                                 const char *kind, const char *type) {
            exec("INSERT INTO WholeSale (doc_no, dt, emp_id, item_nm, qty, amt, net_amt, entrytype, type) "
                 "VALUES (?, ?, 'City Hospital', ?, 1, ?, ?, ?, ?)",
                 {docNo, dt, item, net, net, kind, type});
        };
        line("W1", "2026-03-05", "DOLO 650", 1234.56, "P", "Credit");
        line("W1", "2026-03-05", "CETRIZINE", 1234.56, "P", "Credit");
        line("W2", "2026-03-19", "CETRIZINE", 10.05, "R", "Return");
        voucher("2026-03-21", "City Hospital", "Party", "Cr", 1000);
        line("W3", "2026-04-08", "PANTOP 40", 99.99, "P", "Credit");
    }
    // A bill brought in from the supplier's workbook: every line marked as imported, each with its
    // amount and tax, and the invoice's amount (which the lines need not add up to) on every line.
    struct ImportedLine {
        const char *item;
        double amt, tax;
    };
    void imported(const QString &docNo, const QString &dt, const QString &supplier,
                  const QList<ImportedLine> &lines, double invoiceAmount)
    {
        for (const ImportedLine &l : lines)
            exec(
                "INSERT INTO purch (EntryType, DocType, Flag, doc_no, dt, emp_id, item_nm, qty, amt, st_amt, "
                "net_amt) VALUES ('P', 'B', 'Import', ?, ?, ?, ?, 1, ?, ?, ?)",
                {docNo, dt, supplier, l.item, l.amt, l.tax, invoiceAmount});
    }

    // The ledger's page for the period, "opening -> closing", after checking that the page adds up: the
    // opening and the period's totals, as printed, give the printed closing to the paisa.
    template <class Screen>
    std::string ledgerPage(const QString &caption, const QString &party, const QString &from,
                           const QString &to, bool owedByBuyer)
    {
        if (Screen::existing()) Screen::existing()->unload();
        QCoreApplication::processEvents();
        Screen *f = Screen::instance();
        if (!caption.isEmpty()) f->setCaption(caption);
        activate(f);
        typeDate(f, "Text1", from);
        typeDate(f, "Text2", to);
        pick(f->DataList1, party);
        reports->jobs.clear();
        press(f);
        if (reports->previews() != 1) return "no page: " + shown().toStdString();
        const auto paise = [](const QString &printed) { return std::llround(printed.toDouble() * 100); };
        const QString opening = header("LblOpBal"), closing = label("LblClBal");
        const long long owedMore = paise(label(owedByBuyer ? "LblDrTtl" : "LblCrTtl"));
        const long long owedLess = paise(label(owedByBuyer ? "LblCrTtl" : "LblDrTtl"));
        EXPECT_EQ(paise(opening) + owedMore - owedLess, paise(closing))
            << "the page of " << party.toStdString() << " does not add up";
        return (opening + " -> " + closing).toStdString();
    }
    // The supplier balances for the period: the supplier's balance as listed.
    std::string balance(const QString &party, const QString &from, const QString &to)
    {
        if (Form31::existing()) Form31::existing()->unload();
        QCoreApplication::processEvents();
        reports->jobs.clear();
        runPeriod<Form31>(from, to);
        if (reports->previews() != 1) return "no list: " + shown().toStdString();
        const QStringList parties = column("Txtparty_name"), balances = column("txtbal");
        return balances.value(parties.indexOf(party), "<none>").toStdString();
    }
    std::string run(Book report, const QString &party, const QString &from, const QString &to)
    {
        switch (report) {
        case Book::Supplier:
            return ledgerPage<Form26>({}, party, from, to, false);
        case Book::SupplierEarlier:
            return ledgerPage<form26_pr>({}, party, from, to, false);
        case Book::RetailBuyer:
            return ledgerPage<Form37>("Buyer Ledger (Retail Sale)", party, from, to, true);
        case Book::WholesaleBuyer:
            return ledgerPage<Form37>("Buyer Ledger (Whole Sale)", party, from, to, true);
        case Book::SupplierBalances:
            return balance(party, from, to);
        }
        return {};
    }
};

const char *name(Book r)
{
    switch (r) {
    case Book::Supplier:
        return "Party Ledger Detailed";
    case Book::SupplierEarlier:
        return "earlier supplier ledger";
    case Book::RetailBuyer:
        return "Buyer Ledger (Retail Sale)";
    case Book::WholesaleBuyer:
        return "Buyer Ledger (Whole Sale)";
    case Book::SupplierBalances:
        return "Party Ledger Consolidate";
    }
    return "";
}
} // namespace

TEST_F(BroughtForward, EachPeriodOpensWhereTheDayBeforeClosed)
{
    const struct {
        Book report;
        const char *party;
        // "opening -> closing" of a ledger's page; the supplier balances give the period's own balance,
        // the page's closing less its opening.
        const char *march, *april, *marchAndApril;
    } cases[] = {
        {Book::Supplier, "LAXMI", "0.00 -> 3580.66", "3580.66 -> 3692.66", "0.00 -> 3692.66"},
        {Book::SupplierEarlier, "LAXMI", "0.00 -> 3580.66", "3580.66 -> 3692.66", "0.00 -> 3692.66"},
        {Book::SupplierBalances, "LAXMI", "3580.66", "112.00", "3692.66"},
        // 500 - 13.48 - 13.48
        {Book::Supplier, "Omkar Distributors", "0.00 -> 473.04", "473.04 -> 573.04", "0.00 -> 573.04"},
        {Book::SupplierEarlier, "Omkar Distributors", "0.00 -> 473.04", "473.04 -> 573.04", "0.00 -> 573.04"},
        {Book::SupplierBalances, "Omkar Distributors", "473.04", "100.00", "573.04"},
        // 120.45 + 80.10 + 526.40 - 11.24 - 11.24 - 500
        {Book::RetailBuyer, "Ramesh Patil", "0.00 -> 204.47", "204.47 -> 249.82", "0.00 -> 249.82"},
        {Book::WholesaleBuyer, "City Hospital", "0.00 -> 224.51", "224.51 -> 324.50", "0.00 -> 324.50"},
    };
    const struct {
        const char *what, *from, *to;
    } periods[] = {{"March", "01/03/2026", "31/03/2026"},
                   {"April", "01/04/2026", "30/04/2026"},
                   {"March and April", "01/03/2026", "30/04/2026"}};
    for (const auto &c : cases) {
        const char *expected[] = {c.march, c.april, c.marchAndApril};
        for (int p = 0; p < 3; ++p) {
            SCOPED_TRACE(std::string(name(c.report)) + ", " + c.party + ", " + periods[p].what);
            EXPECT_EQ(run(c.report, c.party, periods[p].from, periods[p].to), expected[p]);
        }
    }
}
