#include "shelltest.h"
#include "core/mdlkorvane.h"
#include "shell/form2.h"
#include "shell/frmtest.h"
#include "shell/mainwindow.h"

#include <QLineEdit>
#include <QSerialPort>
#include <QSqlQuery>
#include <QTest>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace
{

class DataFix : public ShellTest
{
  protected:
    QString marks()
    {
        QStringList rows;
        QSqlQuery q(MdlKorvane::DbConnection());
        q.exec("SELECT item_nm, ifnull(comp_name, '-') FROM item ORDER BY rowid");
        while (q.next())
            rows << q.value(0).toString() + "=" + q.value(1).toString();
        return rows.join(", ");
    }
};

// Both ends of a pseudo-terminal, the program's end raw, as a serial device would be.
struct PseudoTerminal {
    int device = -1, program = -1;
    QString programPath;
    PseudoTerminal()
    {
        char name[256] = {};
        if (openpty(&device, &program, name, nullptr, nullptr) != 0) return;
        termios raw{};
        tcgetattr(program, &raw);
        cfmakeraw(&raw);
        tcsetattr(program, TCSANOW, &raw);
        programPath = QString::fromLocal8Bit(name);
    }
    ~PseudoTerminal()
    {
        if (program >= 0) close(program);
        if (device >= 0) close(device);
    }
    bool send(const QByteArray &bytes)
    {
        return write(device, bytes.constData(), bytes.size()) == bytes.size();
    }
};

} // namespace

TEST_F(DataFix, MarkXItemsMarksEveryListedNameAndRunsTwiceAlike)
{
    exec("INSERT INTO item (item_nm, comp_name) VALUES ('Crocin', 'Cipla'), ('D''Cold Total', NULL), "
         "('Dolo 650', 'N'), ('Zincovit', 'Apex'), (NULL, 'x')");
    exec("INSERT INTO XITEM (ITEM_NM, COMP_NAME) VALUES ('CROCIN', 'a'), ('D''Cold Total', 'b'), "
         "('Dolo 650', 'c'), ('Unknown', 'd'), (NULL, 'e')");
    MdlKorvane::LoginRole = "Admin";
    MainWindow::instance()->ShowDataFix();
    ASSERT_TRUE(Form2::isLoaded());
    const QString expected = "Crocin=Y, D'Cold Total=Y, Dolo 650=Y, Zincovit=Apex, =x";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        msg->clear();
        Form2::existing()->MarkXItems();
        EXPECT_EQ(msg->texts(), QStringList({"Starting", "DONE"}));
        EXPECT_EQ(msg->boxes[0].title, Msg::appTitle());
        EXPECT_EQ(marks(), expected);
    }
    EXPECT_EQ(count("XITEM"), 5);
}

TEST_F(DataFix, PortTestReadsWhatTheDeviceSends)
{
    PseudoTerminal pty;
    ASSERT_FALSE(pty.programPath.isEmpty());
    MdlKorvane::LoginRole = "Admin";
    MainWindow::instance()->ShowPortTest();
    ASSERT_TRUE(frmtest::isLoaded());
    frmtest *f = frmtest::existing();
    activate(f);
    EXPECT_EQ(f->caption(), "medicine Master");
    EXPECT_FALSE(f->txtitem_nm->isEnabled());
    f->Text1->setFocus();
    QTest::keyClicks(f->Text1, pty.programPath);
    QTest::keyClick(f->Text1, Qt::Key_Return);
    ASSERT_TRUE(msg->boxes.empty()) << msg->last().toStdString();
    ASSERT_TRUE(f->MSComm1->isOpen());
    EXPECT_EQ(f->MSComm1->baudRate(), 9600);
    EXPECT_EQ(f->MSComm1->dataBits(), QSerialPort::Data8);
    EXPECT_EQ(f->MSComm1->parity(), QSerialPort::NoParity);
    EXPECT_EQ(f->MSComm1->stopBits(), QSerialPort::OneStop);

    ASSERT_TRUE(pty.send("PARACETAMOL 500"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f->txtitem_nm->text().isEmpty(); }, 5000));
    EXPECT_EQ(f->txtitem_nm->text(), "PARACETAMOL 500");
    ASSERT_EQ(msg->boxes.size(), 2u);
    EXPECT_EQ(msg->boxes[0].text, "15");
    EXPECT_EQ(msg->boxes[1].text, "");
    EXPECT_FALSE(f->MSComm1->isOpen());
}

TEST_F(DataFix, PortTestSaysWhenThePortCannotBeOpened)
{
    EXPECT_EQ(frmtest::portName("1"), "ttyS0");
    EXPECT_EQ(frmtest::portName(" 3 "), "ttyS2");
    EXPECT_EQ(frmtest::portName("/dev/ttyUSB0"), "/dev/ttyUSB0");
    frmtest *f = frmtest::instance();
    activate(f);
    f->Text1->setFocus();
    QTest::keyClicks(f->Text1, "/dev/no-such-port-here");
    QTest::keyClick(f->Text1, Qt::Key_Return);
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_TRUE(msg->boxes[0].text.startsWith("Invalid port number")) << msg->last().toStdString();
    EXPECT_FALSE(f->MSComm1->isOpen());
}
