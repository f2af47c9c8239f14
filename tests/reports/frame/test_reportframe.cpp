/*
 * Drives a period report from typed dates to printed page through a small test dialog. A click on
 * its button checks the period, fills the scratch table repled from the sale lines, reads the rows
 * back and opens the preview. The tests insert sale rows first, then run the dialog and look at
 * the message boxes, the report jobs and what is left in repled. Separate tests cover how totals
 * are rounded and printed, and how a list is read in parts.
 */
#include "support/korvanetest.h"

#include "core/sql.h"
#include "platform/report/report.h"
#include "platform/report/reportregistry.h"
#include "platform/ui/maskedbox.h"
#include "reports/frame/reportdialog.h"
#include "reports/frame/partedread.h"
#include "reports/frame/reportframe.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <sqlite3.h>

namespace
{

// A period report over the sale lines through the scratch table, as the statement screens do it.
class LinesReport : public ReportDialog, public SingleInstance<LinesReport>
{
  public:
    explicit LinesReport(QWidget *parent)
        : ReportDialog(Look{QStringLiteral("LinesReport"), QStringLiteral("Lines Report")}, parent)
    {
    }
    // The steps depend on each other through repled: fill writes it, and both the rows query and
    // the total in open read it, so neither has anything to show until fill has run.
    void Command1_Click() override
    {
        ReportFrame::run(
            {.check = [this] { return periodEntered(ReportFrame::EnterPeriod); },
             .scratch = {QStringLiteral("repled")},
             .fill =
                 [this] {
                     // The table name is joined into the text because SQL cannot bind a name; the
                     // two dates go in as bound values.
                     Sql::exec(QStringLiteral(
                                   "INSERT INTO repled (item_nm, qty, dt) SELECT item_nm, qty, dt FROM ") +
                                   source + QStringLiteral(" WHERE ") +
                                   ReportFrame::periodCondition(QStringLiteral("dt")),
                               ReportFrame::periodBinds(fromDate(), toDate()));
                 },
             .rows = ReportFrame::rowsOf(QStringLiteral("SELECT item_nm, qty FROM repled ORDER BY dt")),
             .layout = QStringLiteral("FrameCheck"),
             .open =
                 [](Report &rep) {
                     // The total is summed from the scratch table, not from the printed rows, so
                     // it covers just the lines that fill let through.
                     rep.section(QStringLiteral("Section5")).control(QStringLiteral("LblTotal")).caption =
                         ReportFrame::total(Sql::scalar(QStringLiteral("SELECT sum(qty) FROM repled")));
                     rep.show();
                 }});
    }
    QString source = QStringLiteral("sale"); // the table the lines are read from
};

class ReportFrameTest : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        // The name must match the layout given in Command1_Click, which finds the page by it.
        ReportRegistry::add(QStringLiteral("FrameCheck"), QStringLiteral(":/framecheck/framecheck.json"));
    }
    // Takes dt as stored text, year first and optionally with a time, while run() takes dates as
    // typed, day first.
    void sale(const QString &item, double qty, const QString &dt)
    {
        exec(
            "INSERT INTO sale (doc_no, dt, EntryType, type, item_nm, qty) VALUES ('1', ?, 'P', 'Cash', ?, ?)",
            {dt, item, qty});
    }
    // Sends digits alone, so 01/03/2026 is typed as 01032026. An empty string types nothing and
    // leaves that box cleared.
    void run(const QString &from, const QString &to)
    {
        LinesReport *f = LinesReport::instance();
        activate(f);
        // Both boxes are emptied first, because a test may run the same dialog several times and
        // old dates must not mix with the new ones.
        for (MaskedBox *box : {f->Text1, f->Text2})
            box->clear();
        f->Text1->setFocus();
        f->Text1->setCursorPosition(0);
        QTest::keyClicks(f->findChild<MaskedBox *>("Text1"), QString(from).remove('/'));
        f->Text2->setFocus();
        f->Text2->setCursorPosition(0);
        QTest::keyClicks(f->findChild<MaskedBox *>("Text2"), QString(to).remove('/'));
        QTest::mouseClick(f->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    }
    // Needs an earlier run that opened a report, since it reads the last job's document. Text1
    // here is the field on the page, not the dialog's date box.
    QStringList printedItems() const
    {
        QStringList out;
        const ReportDocument &doc = *reports->last().document;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const auto *item : doc.page(p).find("Text1"))
                out << item->text();
        return out;
    }
};

} // namespace

// 1234567.125 is an exact half in binary, so it shows a half going to the even digit, .12 and not
// .13. Null prints as zero, and text holding a number is accepted.
TEST(ReportFrameTotals, PrintTwoDecimalsWithoutLeadingZero)
{
    const struct {
        QVariant value;
        const char *text;
    } cases[] = {
        {0.5, ".50"},
        {1234.5, "1234.50"},
        {-3, "-3.00"},
        {-0.25, "-.25"},
        {0, ".00"},
        {QVariant(), ".00"},
        {1234567.125, "1234567.12"},
        {QStringLiteral("70"), "70.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReportFrame::total(c.value), c.text) << c.value.toString().toStdString();
}

// A total line adds up the rows as the field above it prints them: each figure to the places of the
// field's format, a half to the even digit; a field without a number format adds the figures as they come.
TEST_F(ReportFrameTest, ATotalAddsUpTheRowsAsTheirFieldPrintsThem)
{
    // In the third case 1234.565 gives 1234.56 and 1000.005 gives 1000.00, together 2234.56. With
    // format 0, the figures 2.5, 3.5 and -0.5 become 2, 4 and 0, hence 6.
    const struct {
        const char *format;
        QVariantList figures;
        QVariant total;
    } cases[] = {
        {"0.00", {10.045, 10.045, 10.045}, 30.12}, // 10.04 three times, not 30.135 rounded
        {".00", {0.125, 0.135, QVariant()}, 0.26}, // .12 and .14; an empty row adds nothing
        {"#,##0.00", {1234.565, 1000.005}, 2234.56},    {"0", {2.5, 3.5, -0.5}, 6.0}, {"", {0.1, 0.2}, 0.3},
        {"0.00", {QVariant(), QVariant()}, QVariant()}, // no figure at all: no total
    };
    // One report object serves all the cases, so each sets both its rows and its format anew.
    Report &rep = Report::instance(QStringLiteral("FrameCheck"));
    for (const auto &c : cases) {
        QList<QVariantList> rows;
        for (const QVariant &f : c.figures)
            rows.append({QStringLiteral("Crocin"), f});
        rep.setDataSource(ReportRows({QStringLiteral("item_nm"), QStringLiteral("qty")}, rows));
        rep.control(QStringLiteral("Section1"), QStringLiteral("Text2")).format =
            QString::fromLatin1(c.format);
        const QVariant total = ReportFrame::shownTotal(rep, QStringLiteral("Text2"));
        EXPECT_EQ(total.isNull(), c.total.isNull()) << c.format;
        if (!c.total.isNull()) EXPECT_DOUBLE_EQ(total.toDouble(), c.total.toDouble()) << c.format;
    }
}

TEST_F(ReportFrameTest, AWrongOrEmptyPeriodRunsNothing)
{
    // This row shows that the check comes before the scratch table is emptied: a refused period
    // must leave it there.
    exec("INSERT INTO repled (item_nm, qty) VALUES ('kept from the bill print', 1)");
    const struct {
        const char *from, *to;
    } cases[] = {{"31/02/2026", "28/02/2026"},
                 {"01/02/2026", "31/02/2026"},
                 {"", "01/01/2026"},
                 {"01/01/2026", ""},
                 {"01/13/2026", "01/01/2026"}};
    for (const auto &c : cases) {
        // Cleared per case so that the count of one below belongs to this run alone.
        msg->clear();
        run(c.from, c.to);
        ASSERT_EQ(msg->boxes.size(), 1u) << c.from << " " << c.to;
        EXPECT_EQ(msg->boxes[0].text, "Enter period.");
        EXPECT_EQ(msg->boxes[0].title, "Lines Report");
        EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Information);
    }
    EXPECT_TRUE(reports->jobs.empty());
    EXPECT_EQ(count("repled"), 1);
}

TEST_F(ReportFrameTest, BothEndsOfThePeriodAreReported)
{
    sale("Before", 1, "2026-02-28");
    sale("First day", 2, "2026-03-01");
    sale("Last day", 3, "2026-03-05");
    // A plain text comparison with 2026-03-05 would put this row after the last day and lose it,
    // so the end of the period has to take in the whole day.
    sale("Last day, evening", 4, "2026-03-05 21:40:00");
    sale("After", 5, "2026-03-06");
    run("01/03/2026", "05/03/2026");
    ASSERT_EQ(reports->previews(), 1) << msg->texts().join("|").toStdString();
    EXPECT_EQ(printedItems(), (QStringList{"First day", "Last day", "Last day, evening"}));
    // 2 + 3 + 4, the three rows inside the period.
    EXPECT_EQ(reports->last().document->page(0).item("LblTotal")->text(), "9.00");
}

TEST_F(ReportFrameTest, ASecondOkLeavesNoRowOfTheFirst)
{
    sale("March", 2, "2026-03-02");
    sale("April", 3, "2026-04-02");
    run("01/03/2026", "30/04/2026");
    EXPECT_EQ(count("repled"), 2);
    // April lies in both periods, so without emptying the table in between the count would be 3.
    run("01/04/2026", "30/04/2026");
    EXPECT_EQ(count("repled"), 1);
    EXPECT_EQ(scalar("SELECT item_nm FROM repled").toString(), "April");
    EXPECT_EQ(printedItems(), QStringList{"April"});
}

// A reversed period is two valid dates, so it gets past the check and ends in the no-records
// message, with another title and no icon.
TEST_F(ReportFrameTest, FromAfterToPassesTheCheckAndFindsNothing)
{
    sale("March", 2, "2026-03-02");
    run("31/03/2026", "01/03/2026");
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_EQ(msg->boxes[0].text, "Sorry! There is no any records.");
    EXPECT_EQ(msg->boxes[0].title, "Quarn Korvane 1.1");
    EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::None);
    EXPECT_TRUE(reports->jobs.empty());
}

// A fill that fails half way (here its source table is missing) keeps the rows of the last good run,
// opens nothing and gives the cursor back, so the owner can correct and press OK again.
TEST_F(ReportFrameTest, AFailedFillKeepsTheLastRowsAndGivesTheCursorBack)
{
    sale("March", 2, "2026-03-02");
    run("01/03/2026", "31/03/2026");
    ASSERT_EQ(reports->previews(), 1);
    // The period stays the same, so the missing table is the one difference from the good run.
    LinesReport::instance()->source = QStringLiteral("no_such_table");
    EXPECT_ANY_THROW(run("01/03/2026", "31/03/2026"));
    EXPECT_EQ(reports->previews(), 1);
    // Emptying the table must be undone along with the failed insert, or March would be gone.
    EXPECT_EQ(scalar("SELECT item_nm FROM repled").toString(), "March");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A list read in parts is its parts' rows one after another, each part on a connection of its own; a part
// the file refuses gives no list (the caller reads it whole), and the shared connection is left out of any
// transaction, free to write at once.
TEST_F(ReportFrameTest, AListReadInPartsIsItsPartsInOrderAndAFailedPartGivesNone)
{
    if (PartedRead::threads() < 2) GTEST_SKIP() << "a machine of one core reads every list whole";
    for (int i = 0; i < 30; ++i)
        sale(QString("M%1").arg(i), i, "2026-06-01");
    QList<PartedRead::Part> parts;
    // Steps of 7 give five parts starting at 0, 7, 14, 21 and 28, the last holding just two rows.
    // The upper bound is exclusive, so quantity 7 falls in the second part alone.
    for (int from = 0; from < 30; from += 7)
        parts.append(PartedRead::Part{"SELECT item_nm, qty FROM sale WHERE qty >= :from AND qty < :to ORDER BY qty",
                      {{":from", from}, {":to", from + 7}}});
    const std::optional<ReportRows> rows = PartedRead::rows(parts);
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->columns(), (QStringList{"item_nm", "qty"}));
    ASSERT_EQ(rows->size(), 30);
    // Quantity equals the row number, so a part out of place or a repeated row shows up here.
    for (int r = 0; r < 30; ++r)
        EXPECT_EQ(rows->value(r, 1).toInt(), r);
    // SQLite returns nonzero here when no transaction is open on the connection.
    EXPECT_NE(sqlite3_get_autocommit(Sql::handleOf()), 0);
    exec("INSERT INTO sale (item_nm, qty) VALUES ('after', 1)");

    // The five good parts stay in front of the bad one, so their rows must be given up too.
    parts.append(PartedRead::Part{"SELECT item_nm FROM no_such_table", {}});
    EXPECT_FALSE(PartedRead::rows(parts).has_value());
    EXPECT_NE(sqlite3_get_autocommit(Sql::handleOf()), 0);
    exec("INSERT INTO sale (item_nm, qty) VALUES ('after a failed read', 1)");
}
