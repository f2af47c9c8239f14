#include "core/dates.h"
#include "core/sql.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/recordcursor.h"
#include "support/korvanetest.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace
{

// The boxes of a small supplier master, bound to the cursor as the record-by-record screens bind them.
struct Boxes {
    QWidget form;
    QLineEdit *txtemp_ID = new QLineEdit(&form);
    QPlainTextEdit *txtdetail = new QPlainTextEdit(&form);
    QLineEdit *TxtExpiryDays = new QLineEdit(&form);
    MaskedBox *Txtdt = new MaskedBox("##/##/####", &form);
    DataCombo *DC1party = new DataCombo(&form);
};

RecordCursor::Converter shownDate()
{
    return {[](const QVariant &v) { return Dates::showIso(v.toString()); },
            [](const QString &t) { return Dates::bind(Dates::parseTyped(t)); }};
}

} // namespace

class Cursor : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        exec(
            "CREATE TABLE sup (emp_id TEXT COLLATE NOCASE, detail TEXT, expirydays NUMERIC, since DATETIME)");
    }
    void addSuppliers(int n)
    {
        for (int i = 0; i < n; ++i)
            exec("INSERT INTO sup (emp_id, detail, expirydays, since) VALUES (?, ?, ?, '2026-03-07')",
                 {QString(QChar('A' + i)), QString("detail %1").arg(i), 30 + i});
    }
    std::unique_ptr<RecordCursor> cursorOn(Boxes &b,
                                           RecordCursor::EndRule rule = RecordCursor::EndRule::StayBeyond)
    {
        auto c = std::make_unique<RecordCursor>(Sql::db(), "sup");
        c->setEndMessages({rule, "Quarn Korvane 1.1", Msg::Icon::None});
        c->open();
        c->bind(b.txtemp_ID, "emp_id");
        c->bind(b.txtdetail, "detail");
        c->bind(b.TxtExpiryDays, "expirydays");
        c->bind(b.Txtdt, "since", shownDate());
        return c;
    }
};

TEST_F(Cursor, MastersStepBeyondTheEndsFirstAndReportAtTheNextPress)
{
    for (int n : {0, 1, 3}) {
        exec("DELETE FROM sup");
        addSuppliers(n);
        msg->clear();
        Boxes b;
        auto c = cursorOn(b);
        EXPECT_EQ(c->recordCount(), n);
        if (n == 0) {
            EXPECT_TRUE(c->bof() && c->eof());
            EXPECT_EQ(c->absolutePosition(), RecordCursor::PosUnknown);
            EXPECT_THROW(c->moveLast(), std::runtime_error); // the screens' load reports this
            c->previous();
            c->next();
            EXPECT_EQ(msg->texts(), QStringList({"Start of File.", "End of File."}));
            continue;
        }
        c->moveLast();
        EXPECT_EQ(b.txtemp_ID->text(), QString(QChar('A' + n - 1)));
        EXPECT_EQ(c->absolutePosition(), n);

        c->next(); // past the last record, silently
        EXPECT_TRUE(c->eof());
        EXPECT_FALSE(c->hasCurrent());
        EXPECT_EQ(b.txtemp_ID->text(), "");
        EXPECT_EQ(c->absolutePosition(), RecordCursor::PosEOF);
        EXPECT_TRUE(msg->texts().isEmpty()) << n;
        c->next();
        EXPECT_EQ(msg->texts(), QStringList({"End of File."})) << n;
        EXPECT_EQ(msg->boxes.back().title, "Quarn Korvane 1.1");
        EXPECT_EQ(msg->boxes.back().icon, Msg::Icon::None);

        QString walked;
        for (int i = 0; i < n; ++i) {
            c->previous();
            walked += b.txtemp_ID->text();
        }
        EXPECT_EQ(walked, n == 1 ? "A" : "CBA");
        EXPECT_EQ(c->absolutePosition(), 1);
        c->previous(); // before the first record, silently
        EXPECT_TRUE(c->bof());
        EXPECT_EQ(b.txtemp_ID->text(), "");
        EXPECT_EQ(msg->texts().size(), 1);
        c->previous();
        EXPECT_EQ(msg->texts(), QStringList({"End of File.", "Start of File."})) << n;
        c->next();
        EXPECT_EQ(b.txtemp_ID->text(), "A");
    }
}

TEST_F(Cursor, PaymentAndStoreIssueScreensComeBackOntoARecordWithTheMessage)
{
    addSuppliers(3);
    {
        Boxes b;
        auto c = cursorOn(b, RecordCursor::EndRule::ComeBack);
        c->moveLast();
        c->next();
        EXPECT_EQ(b.txtemp_ID->text(), ""); // empty boxes, no message
        EXPECT_TRUE(msg->texts().isEmpty());
        c->next();
        EXPECT_EQ(b.txtemp_ID->text(), "C");
        EXPECT_EQ(msg->last(), "End of File.");
        c->moveFirst();
        c->previous();
        c->previous();
        EXPECT_EQ(b.txtemp_ID->text(), "A");
        EXPECT_EQ(msg->texts(), QStringList({"End of File.", "Start of File."}));
    }
    msg->clear();
    {
        Boxes b;
        auto c = cursorOn(b, RecordCursor::EndRule::NextWrapsToFirst);
        c->moveLast();
        c->next();
        c->next();
        EXPECT_EQ(b.txtemp_ID->text(), "A"); // past the last leads back to the first
        EXPECT_EQ(msg->texts(), QStringList({"End of File."}));
    }
    msg->clear();
    exec("DELETE FROM sup");
    Boxes b;
    auto c = cursorOn(b, RecordCursor::EndRule::ComeBack);
    c->next();
    c->previous(); // an empty table: only the messages
    EXPECT_EQ(msg->texts(), QStringList({"End of File.", "Start of File."}));
}

TEST_F(Cursor, AddEditCancelSaveAndDeleteThroughTheBoundBoxes)
{
    addSuppliers(2);
    Boxes b;
    auto c = cursorOn(b);
    QList<RecordCursor::EditMode> modes;
    QObject::connect(c.get(), &RecordCursor::editModeChanged, [&](RecordCursor::EditMode m) { modes << m; });

    // Add New: empty boxes; what is typed becomes the new record when it is written.
    c->moveLast();
    c->addNew();
    EXPECT_EQ(c->editMode(), RecordCursor::EditMode::Add);
    EXPECT_EQ(b.txtemp_ID->text(), "");
    EXPECT_TRUE(b.Txtdt->isBlank());
    b.txtemp_ID->setText("O'BRIEN PHARMA"); // an apostrophe is only a value
    b.TxtExpiryDays->setText("45");
    b.Txtdt->setText("01/04/2026");
    c->update();
    EXPECT_EQ(c->editMode(), RecordCursor::EditMode::None);
    EXPECT_EQ(count("sup"), 3);
    EXPECT_EQ(scalar("SELECT expirydays FROM sup WHERE emp_id = ?", {"o'brien pharma"}).toDouble(), 45);
    EXPECT_EQ(scalar("SELECT since FROM sup WHERE emp_id = ?", {"O'BRIEN PHARMA"}).toString(), "2026-04-01");
    EXPECT_TRUE(
        scalar("SELECT detail FROM sup WHERE emp_id = ?", {"O'BRIEN PHARMA"}).isNull()); // never typed
    EXPECT_EQ(c->absolutePosition(), 3);

    // Edit then Cancel: the boxes show the record as stored, nothing is written.
    c->moveFirst();
    b.txtdetail->setPlainText("changed");
    EXPECT_EQ(c->editMode(), RecordCursor::EditMode::InProgress);
    c->cancelUpdate();
    EXPECT_EQ(b.txtdetail->toPlainText(), "detail 0");
    EXPECT_EQ(scalar("SELECT detail FROM sup WHERE emp_id = 'A'").toString(), "detail 0");

    // A move writes the pending change first, as the old data control did.
    b.txtdetail->setPlainText("moved on");
    c->moveNext();
    EXPECT_EQ(scalar("SELECT detail FROM sup WHERE emp_id = 'A'").toString(), "moved on");
    EXPECT_EQ(b.txtemp_ID->text(), "B");

    // A number column refuses a text that is no number: nothing is written and the change stays pending.
    b.TxtExpiryDays->setText("abc");
    EXPECT_THROW(c->update(), std::runtime_error);
    EXPECT_EQ(c->editMode(), RecordCursor::EditMode::InProgress);
    EXPECT_EQ(scalar("SELECT expirydays FROM sup WHERE emp_id = 'B'").toInt(), 31);
    b.TxtExpiryDays->setText("");
    c->update();
    EXPECT_TRUE(scalar("SELECT expirydays FROM sup WHERE emp_id = 'B'").isNull());

    // Cancel of a new record brings back the record shown before.
    c->addNew();
    b.txtemp_ID->setText("NEVER SAVED");
    c->cancelUpdate();
    EXPECT_EQ(b.txtemp_ID->text(), "B");
    EXPECT_EQ(c->recordCount(), 3);

    // Re-reading drops a pending new record.
    c->addNew();
    b.txtemp_ID->setText("DROPPED");
    c->open("ORDER BY emp_id DESC");
    EXPECT_EQ(count("sup"), 3);
    EXPECT_EQ(b.txtemp_ID->text(), "O'BRIEN PHARMA"); // the first record of the new order

    // Delete: the row leaves the table, no record is current until the next move.
    c->remove();
    EXPECT_EQ(count("sup"), 2);
    EXPECT_FALSE(c->hasCurrent());
    EXPECT_FALSE(c->bof() || c->eof());
    EXPECT_EQ(b.txtemp_ID->text(), "");
    EXPECT_THROW(c->remove(), std::runtime_error);
    c->moveNext();
    EXPECT_EQ(b.txtemp_ID->text(), "B");
    EXPECT_EQ(c->absolutePosition(), 1);
    EXPECT_EQ(c->recordCount(), 2);
    EXPECT_FALSE(modes.isEmpty());
}

TEST_F(Cursor, SetValueBeforeWriteAndBoundCombosAndGrid)
{
    addSuppliers(3);
    exec("CREATE TABLE pays (dt DATETIME, emp_id TEXT COLLATE NOCASE, net_amt NUMERIC)");
    exec("INSERT INTO pays VALUES ('2026-03-01', 'B', 100), ('2026-03-02', 'GONE', 50)");
    Boxes b;
    b.DC1party->setRowSource(Sql::exec("SELECT emp_id FROM sup ORDER BY emp_id"), "emp_id");
    FlexGrid grid;
    RecordCursor pay(Sql::db(), "pays");
    pay.open();
    pay.bind(b.Txtdt, "dt", shownDate());
    pay.bind(b.DC1party, "emp_id");
    pay.bindGrid(&grid, {{"Date", "dt"}, {"Party Name", "emp_id"}, {"Amount", "net_amt"}});
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.textMatrix(0, 1), "Party Name");
    EXPECT_EQ(grid.textMatrix(2, 2), "50");
    EXPECT_EQ(b.Txtdt->text(), "01/03/2026");
    EXPECT_EQ(b.DC1party->boundText(), "B");
    EXPECT_TRUE(b.DC1party->matchedWithList());

    // A row picked in the grid becomes the current record; a party no longer listed still shows.
    grid.setHighlightRow(2);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(pay.absolutePosition(), 2);
    EXPECT_EQ(b.DC1party->text(), "GONE");

    // The screen sets values from code and the write hook adds its own.
    pay.setBeforeWrite([](QVariantMap &values, bool isNew) {
        if (isNew) values.insert("net_amt", 1);
    });
    pay.addNew();
    pay.setValue("emp_id", "c");
    EXPECT_EQ(b.DC1party->boundText(), "C");
    b.Txtdt->setText("15/03/2026");
    pay.update();
    EXPECT_EQ(scalar("SELECT net_amt FROM pays WHERE emp_id = 'C'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT dt FROM pays WHERE emp_id = 'C'").toString(), "2026-03-15");
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(pay.value("net_amt").toInt(), 1);

    // Closing a record without a change writes nothing.
    exec("UPDATE pays SET net_amt = 7 WHERE emp_id = 'C'");
    pay.update();
    EXPECT_EQ(scalar("SELECT net_amt FROM pays WHERE emp_id = 'C'").toInt(), 7);
}
