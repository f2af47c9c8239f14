#include "shelltest.h"
#include "updateserver.h"
#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "core/settings.h"
#include "platform/net/httpget.h"
#include "shell/frmloginp.h"
#include "shell/updatecheck.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <sodium.h>

namespace
{

struct KeyPair {
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    KeyPair() { crypto_sign_keypair(pk, sk); }
    QString publicHex() const
    {
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(pk), sizeof pk).toHex());
    }
    QByteArray sign(const QByteArray &data) const
    {
        QByteArray sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char *>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(data.constData()), quint64(data.size()),
                             sk);
        return sig;
    }
};

const QByteArray newProgram = "#!/bin/sh\necho the newer Korvane\n";

class UpdateTest : public ShellTest
{
  protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_GE(sodium_init(), 0);
        Settings::setValue("Update/Server", server.address());
        Settings::setValue("Update/PublicKey", maker.publicHex());
        exec("INSERT INTO compmaster (compname) VALUES ('Sri Ganesh Medicals')");
        exec("INSERT INTO compmaster (compname) VALUES ('Second')");
    }
    void offer(const QDate &release, const QByteArray &program, const QByteArray &signature)
    {
        server.files[UpdateCheck::versionPath()] = Dates::show(release).toLatin1() + "\r\n";
        server.files[UpdateCheck::programPath()] = program;
        if (!signature.isNull()) server.files[UpdateCheck::signaturePath()] = signature;
    }
    void placeUpdater()
    {
        QFile f(QDir(programDir.path()).filePath(updaterName()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    static QString updaterName()
    {
#ifdef Q_OS_WIN
        return "update.exe";
#else
        return "update";
#endif
    }
    UpdateCheck::Outcome check()
    {
        UpdateCheck c(versionText, nullptr);
        return c.CheckUpdate();
    }
    QString downloaded() const
    {
        return QDir(programDir.path()).filePath("korvaneversion.exe");
    }
    QVariant versionDates()
    {
        return scalar("SELECT group_concat(coalesce(versiondate, '-'), ',') FROM compmaster");
    }

    UpdateServer server;
    KeyPair maker;
    QString versionText;
};

const QString question = QStringLiteral("New version avilable. Do you want to download?");

} // namespace

TEST_F(UpdateTest, FetchedTodayAsksNothingOfTheServer)
{
    exec("UPDATE compmaster SET versiondate = ?", {Dates::toIso(QDate::currentDate())});
    offer(QDate::currentDate().addDays(1), newProgram, maker.sign(newProgram));
    EXPECT_EQ(check(), UpdateCheck::Outcome::NotDue);
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(msg->boxes.empty());
    EXPECT_TRUE(QDir(programDir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(UpdateTest, NoServerSetAsksNothing)
{
    Settings::setValue("Update/Server", "");
    EXPECT_EQ(check(), UpdateCheck::Outcome::NotDue);
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(UpdateTest, NewerReleaseAsksAndNoChangesNothing)
{
    exec("UPDATE compmaster SET versiondate = '2020-01-01'");
    offer(QDate::currentDate(), newProgram, maker.sign(newProgram));
    msg->answer(Msg::Answer::No);
    EXPECT_EQ(check(), UpdateCheck::Outcome::Declined);
    EXPECT_EQ(server.requests, QStringList{UpdateCheck::versionPath()});
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_EQ(msg->boxes[0].text, question);
    EXPECT_EQ(msg->boxes[0].buttons, Msg::Buttons::YesNo);
    EXPECT_FALSE(QFile::exists(downloaded()));
    EXPECT_EQ(versionDates().toString(), "2020-01-01,2020-01-01");
    EXPECT_EQ(versionText, Dates::show(QDate::currentDate()));
}

TEST_F(UpdateTest, ReleaseNotNewerThanTheInstalledProgramAsksNothing)
{
    QFile program(launcher.programFile());
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    const QDate installed = QFileInfo(program).lastModified().date();
    offer(installed, newProgram, maker.sign(newProgram));
    EXPECT_EQ(check(), UpdateCheck::Outcome::UpToDate);
    EXPECT_TRUE(msg->boxes.empty());

    offer(installed.addDays(1), newProgram, maker.sign(newProgram));
    msg->answer(Msg::Answer::No);
    EXPECT_EQ(check(), UpdateCheck::Outcome::Declined);
    EXPECT_EQ(msg->texts(), QStringList{question});
}

TEST_F(UpdateTest, UnsignedOrBadlySignedProgramChangesNothing)
{
    placeUpdater();
    KeyPair stranger;
    struct Case {
        const char *what;
        QByteArray signature;
        QByteArray served;
    };
    const Case cases[] = {
        {"no signature", QByteArray(), newProgram},
        {"someone else's signature", stranger.sign(newProgram), newProgram},
        {"program changed after signing", maker.sign(newProgram), newProgram + "rm -rf ~\n"},
        {"garbage signature", QByteArray("not a signature"), newProgram},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        msg->clear();
        server.files.clear();
        offer(QDate::currentDate(), c.served, c.signature);
        msg->answer(Msg::Answer::Yes);
        EXPECT_EQ(check(), UpdateCheck::Outcome::Failed);
        ASSERT_EQ(msg->boxes.size(), 2u);
        EXPECT_EQ(msg->boxes[1].text, "The new version could not be downloaded safely, so nothing has been "
                                      "changed. Please try again later.");
        EXPECT_FALSE(QFile::exists(downloaded()));
        EXPECT_EQ(versionDates().toString(), "-,-");
        EXPECT_TRUE(launcher.started.isEmpty());
        EXPECT_EQ(launcher.endedWith, -1);
    }
}

TEST_F(UpdateTest, GoodSignatureStoresTheProgramAndHandsOverToTheUpdater)
{
    placeUpdater();
    QFile old(downloaded());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older download");
    old.close();
    offer(QDate::currentDate(), newProgram, maker.sign(newProgram).toHex());
    msg->answer(Msg::Answer::Yes);
    EXPECT_EQ(check(), UpdateCheck::Outcome::HandedOver);
    QFile got(downloaded());
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    EXPECT_EQ(got.readAll(), newProgram);
    const QString today = Dates::toIso(QDate::currentDate());
    EXPECT_EQ(versionDates().toString(), today + "," + today);
    EXPECT_EQ(launcher.started, QStringList{QDir(programDir.path()).filePath(updaterName())});
    EXPECT_EQ(launcher.endedWith, 0);
    EXPECT_EQ(msg->texts(), QStringList{question});
}

TEST_F(UpdateTest, MissingUpdaterKeepsTheDownloadAndSignInGoesOn)
{
    offer(QDate::currentDate(), newProgram, maker.sign(newProgram));
    msg->answer(Msg::Answer::Yes);
    EXPECT_EQ(check(), UpdateCheck::Outcome::Failed);
    EXPECT_TRUE(QFile::exists(downloaded()));
    EXPECT_EQ(scalar("SELECT versiondate FROM compmaster").toString(), Dates::toIso(QDate::currentDate()));
    EXPECT_EQ(launcher.endedWith, -1);
    EXPECT_EQ(msg->texts(), QStringList{question});

    // Later attempts that day skip the check.
    server.requests.clear();
    EXPECT_EQ(check(), UpdateCheck::Outcome::NotDue);
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(UpdateTest, AFirstLineThatIsNoDateEndsQuietly)
{
    server.files[UpdateCheck::versionPath()] = "<html>Not found</html>\n";
    EXPECT_EQ(check(), UpdateCheck::Outcome::Failed);
    EXPECT_TRUE(msg->boxes.empty());
}

TEST_F(UpdateTest, WithoutAKeyNothingIsOffered)
{
    Settings::setValue("Update/PublicKey", "");
    offer(QDate::currentDate(), newProgram, maker.sign(newProgram));
    EXPECT_EQ(check(), UpdateCheck::Outcome::Failed);
    EXPECT_TRUE(msg->boxes.empty());
    EXPECT_EQ(count("ErrorDesc", "FormName = 'CheckUpdate'"), 1);
}

TEST_F(UpdateTest, SignInChecksBeforeTheLookUpOnlyWhenTheSetupSaysSo)
{
    frmLoginp::setOnlineProbe([] { return true; });
    offer(QDate::currentDate(), newProgram, maker.sign(newProgram));

    exec("UPDATE setup SET choice = 'N' WHERE code = 'CLUOS'");
    signIn("ADMIN", "wrong");
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_EQ(msg->texts(), (QStringList{"Update database has been done.", "Invalid Login."}));

    exec("UPDATE setup SET choice = 'Y' WHERE code = 'CLUOS'");
    msg->clear();
    msg->answer(Msg::Answer::Ok);
    msg->answer(Msg::Answer::No);
    QTest::keyClick(frmLoginp::existing()->txtPassword, Qt::Key_Return);
    EXPECT_EQ(server.requests, QStringList{UpdateCheck::versionPath()});
    EXPECT_EQ(msg->texts(), (QStringList{"Update database has been done.", question, "Invalid Login."}));
}

TEST_F(UpdateTest, OfflineSignInAsksNothing)
{
    frmLoginp::setOnlineProbe([] { return false; });
    offer(QDate::currentDate(), newProgram, maker.sign(newProgram));
    signIn("ADMIN", "KESTO");
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_EQ(MdlKorvane::LoginUser, "ADMIN");
}

TEST(HttpGet, FetchesOnlyOverHttpsExceptOnThisComputer)
{
    struct Case {
        const char *url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://updates.example.com/orvelin/downloads/version.txt", true},
        {"http://updates.example.com/orvelin/downloads/version.txt", false},
        {"http://127.0.0.1:8080/x", true},
        {"http://localhost/x", true},
        {"http://127.0.0.1.example.com/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HttpGet::allowed(QUrl(c.url)), c.allowed) << c.url;
}
