/*
 * Runs the update check against a server object inside the test and follows a release from its
 * note to the hand-over to the updater. A test sets what the server offers, queues the answers to
 * the message boxes and runs the check. It then compares the outcome with the requests made, the
 * boxes shown, the file stored, the dates in compmaster and what the launcher recorded. Notes are
 * signed with a key made for the test, which SetUp makes the trusted one and TearDown takes away
 * again. The last tests cover the check's place in the sign-in and the rule for which addresses
 * may be fetched.
 */
#include "shelltest.h"
#include "updateserver.h"
#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "core/settings.h"
#include "platform/net/httpget.h"
#include "shell/frmloginp.h"
#include "shell/updatecheck.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
        // A detached signature has a fixed length, so the buffer is sized beforehand and the
        // length output is passed as nullptr.
        QByteArray sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char *>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(data.constData()), quint64(data.size()),
                             sk);
        return sig;
    }
};

const QByteArray newProgram = "#!/bin/sh\necho the newer Korvane\n";

QByteArray sha256Hex(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

class UpdateTest : public ShellTest
{
  protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // sodium_init returns 1 when an earlier test in the same process has already initialised
        // the library, so only a negative result is a failure.
        ASSERT_GE(sodium_init(), 0);
        Settings::setValue("Update/Server", server.address());
        UpdateCheck::setTrustedKey(maker.publicHex());
        // Both companies start without a versiondate, which makes the check due.
        // expectNothingChanged counts on exactly these two rows.
        exec("INSERT INTO compmaster (compname) VALUES ('Sri Ganesh Medicals')");
        exec("INSERT INTO compmaster (compname) VALUES ('Second')");
    }
    void TearDown() override
    {
        // The trusted key is set through a static call and would outlast this fixture, so it is
        // taken back before the next test.
        UpdateCheck::setTrustedKey(QString());
        ShellTest::TearDown();
    }
    // The release note for a release date and a program, signed by signer (none: unsigned).
    static QByteArray note(const QDate &release, const QByteArray &program)
    {
        // Two CRLF-ended lines: the date, then "sha256 " and the program's hash in hex. The
        // signature covers these exact bytes, so signing the note also binds the program through
        // its hash.
        return Dates::show(release).toLatin1() + "\r\nsha256 " + sha256Hex(program) + "\r\n";
    }
    void serve(const QByteArray &releaseNote, const QByteArray &signature, const QByteArray &program)
    {
        // Dropping the earlier files keeps a signature served by a previous round from standing in
        // for one that this round leaves out.
        server.files.clear();
        server.files[UpdateCheck::versionPath()] = releaseNote;
        // Tests for null, not for empty: a default-constructed QByteArray means the server has no
        // signature file at all, while a signature of zero length would still be served.
        if (!signature.isNull()) server.files[UpdateCheck::noteSignaturePath()] = signature;
        server.files[UpdateCheck::programPath()] = program;
    }
    void offer(const QDate &release, const QByteArray &program = newProgram)
    {
        const QByteArray n = note(release, program);
        serve(n, maker.sign(n), program);
    }
    // A release one day after the running program: newer, whatever day the tests run on.
    static QDate newer() { return UpdateCheck::runningRelease().addDays(1); }
    void placeUpdater()
    {
        // An empty file is enough, because the tests compare only the path that the launcher
        // recorded.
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
        // Each call makes a new UpdateCheck, as separate sign-ins would, but versionText belongs
        // to the fixture and keeps its text between calls.
        UpdateCheck c(versionText, nullptr);
        return c.CheckUpdate();
    }
    QString downloaded() const
    {
        return QDir(programDir.path()).filePath("korvaneversion.exe");
    }
    QVariant versionDates()
    {
        // group_concat leaves NULLs out, so coalesce turns a missing date into '-'. Two companies
        // never stamped give "-,-", and one stamped by mistake would show.
        return scalar("SELECT group_concat(coalesce(versiondate, '-'), ',') FROM compmaster");
    }
    // Holds only for a test that has set no versiondate and left no download behind. An endedWith
    // of -1 means the program was not asked to end; a hand-over leaves 0 there.
    void expectNothingChanged()
    {
        EXPECT_FALSE(QFile::exists(downloaded()));
        EXPECT_EQ(versionDates().toString(), "-,-");
        EXPECT_TRUE(launcher.started.isEmpty());
        EXPECT_EQ(launcher.endedWith, -1);
    }

    UpdateServer server;
    // GoogleTest builds a new fixture for each test, so each test signs with a new key.
    KeyPair maker;
    QString versionText;
};

// Compared character for character with the box shown, so a change of wording in the program has
// to be made here too.
const QString question = QStringLiteral("New version avilable. Do you want to download?");
const QString unsafeDownload = QStringLiteral(
    "The new version could not be downloaded safely, so nothing has been changed. Please try again later.");

} // namespace

TEST_F(UpdateTest, FetchedTodayAsksNothingOfTheServer)
{
    // A newer release is on offer as well, so today's date in compmaster is the only thing that
    // can stop the check.
    exec("UPDATE compmaster SET versiondate = ?", {Dates::toIso(QDate::currentDate())});
    offer(newer());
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
    // An old date leaves the check due, and being a real date it also shows that answering No does
    // not overwrite it.
    exec("UPDATE compmaster SET versiondate = '2020-01-01'");
    offer(newer());
    msg->answer(Msg::Answer::No);
    EXPECT_EQ(check(), UpdateCheck::Outcome::Declined);
    // Only the note and its signature are fetched before the question; the program itself is
    // requested after a Yes.
    EXPECT_EQ(server.requests, (QStringList{UpdateCheck::versionPath(), UpdateCheck::noteSignaturePath()}));
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_EQ(msg->boxes[0].text, question);
    EXPECT_EQ(msg->boxes[0].buttons, Msg::Buttons::YesNo);
    EXPECT_FALSE(QFile::exists(downloaded()));
    EXPECT_EQ(versionDates().toString(), "2020-01-01,2020-01-01");
    EXPECT_EQ(versionText, Dates::show(newer()));
}

TEST_F(UpdateTest, ReleaseNotNewerThanTheInstalledProgramAsksNothing)
{
    // The file's content does not matter, only its modification date, which is the day of the test
    // run.
    QFile program(launcher.programFile());
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    const QDate installed = QFileInfo(program).lastModified().date();
    ASSERT_GE(UpdateCheck::runningRelease(), installed);
    // The boundary case: a release dated the same day as the running one counts as up to date, and
    // the offer one day later is the first that asks.
    offer(UpdateCheck::runningRelease());
    EXPECT_EQ(check(), UpdateCheck::Outcome::UpToDate);
    EXPECT_TRUE(msg->boxes.empty());

    offer(UpdateCheck::runningRelease().addDays(1));
    msg->answer(Msg::Answer::No);
    EXPECT_EQ(check(), UpdateCheck::Outcome::Declined);
    EXPECT_EQ(msg->texts(), QStringList{question});
}

TEST_F(UpdateTest, AnOlderSignedReleaseIsNeverOffered)
{
    // No program file to date the installation by: the running program's own release date counts.
    ASSERT_FALSE(QFile::exists(launcher.programFile()));
    // With the updater in place, its absence cannot be the reason that nothing was started.
    placeUpdater();
    // Each of these notes is correctly signed, so the date alone turns them down: the same day,
    // the day before, and 400 days back, which falls in an earlier year.
    for (int daysBack : {0, 1, 400}) {
        SCOPED_TRACE(daysBack);
        offer(UpdateCheck::runningRelease().addDays(-daysBack));
        EXPECT_EQ(check(), UpdateCheck::Outcome::UpToDate);
        EXPECT_TRUE(msg->boxes.empty());
        expectNothingChanged();
    }
}

TEST_F(UpdateTest, UnsignedOrAlteredReleaseNoteOffersNothing)
{
    placeUpdater();
    KeyPair stranger;
    const QByteArray honest = note(newer(), newProgram);
    // The maker's note for a release of the running day, its date moved on afterwards.
    const QByteArray older = note(UpdateCheck::runningRelease(), newProgram);
    QByteArray movedOn = older;
    // The ten characters replaced are the whole date as Dates::show writes it. The hash line stays
    // as it was, so only the signature can give the change away.
    movedOn.replace(0, 10, Dates::show(newer().addYears(1)).toLatin1());
    struct Case {
        const char *what;
        QByteArray releaseNote;
        QByteArray signature;
    };
    const Case cases[] = {
        {"no signature", honest, QByteArray()},
        {"someone else's signature", honest, stranger.sign(honest)},
        {"date changed after signing", movedOn, maker.sign(older)},
        {"garbage signature", honest, QByteArray("not a signature")},
        {"the signature of the program instead of the note", honest, maker.sign(newProgram)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        msg->clear();
        serve(c.releaseNote, c.signature, newProgram);
        EXPECT_EQ(check(), UpdateCheck::Outcome::Failed);
        EXPECT_TRUE(msg->boxes.empty());
        // The requests are not cleared between cases, so a program fetched in one case would fail
        // the later ones too.
        EXPECT_FALSE(server.requests.contains(UpdateCheck::programPath()));
        expectNothingChanged();
    }
    // One logged error for each of the five cases above; a case added there raises this number.
    EXPECT_EQ(count("ErrorDesc", "FormName = 'CheckUpdate' AND ErrorDescription LIKE '%signature%'"), 5);
}

TEST_F(UpdateTest, ProgramThatIsNotTheOneTheNoteNamesChangesNothing)
{
    placeUpdater();
    const QByteArray n = note(newer(), newProgram);
    // The note and its signature are both good, but its hash covers newProgram without the added
    // line. The mismatch can only be found after the download, hence the question first and the
    // refusal second.
    serve(n, maker.sign(n), newProgram + "rm -rf ~\n");
    msg->answer(Msg::Answer::Yes);
    EXPECT_EQ(check(), UpdateCheck::Outcome::Failed);
    EXPECT_EQ(msg->texts(), (QStringList{question, unsafeDownload}));
    expectNothingChanged();
}

TEST_F(UpdateTest, OnlyTheKeyBuiltIntoTheProgramIsTrusted)
{
    // A key written into korvane.ini by whoever can write the data folder counts for nothing.
    KeyPair stranger;
    Settings::setValue("Update/PublicKey", stranger.publicHex());
    const QByteArray n = note(newer(), newProgram);
    serve(n, stranger.sign(n), newProgram);
    EXPECT_EQ(check(), UpdateCheck::Outcome::Failed);
    EXPECT_TRUE(msg->boxes.empty());

    // Without the tests' key in place, the maker's own key is the one: a note signed by another key fails.
    UpdateCheck::setTrustedKey(QString());
    // 64 hex characters stand for 32 bytes, the length of a crypto_sign public key.
    EXPECT_EQ(UpdateCheck::trustedKey().size(), 64);
    EXPECT_EQ(QByteArray::fromHex(UpdateCheck::trustedKey().toLatin1()).size(), 32);
    EXPECT_NE(UpdateCheck::trustedKey(), maker.publicHex());
    offer(newer());
    EXPECT_EQ(check(), UpdateCheck::Outcome::Failed);
    EXPECT_TRUE(msg->boxes.empty());
    expectNothingChanged();
}

TEST_F(UpdateTest, GoodSignatureStoresTheProgramAndHandsOverToTheUpdater)
{
    placeUpdater();
    // A file left by an earlier download must be replaced, not block the new one or be handed over
    // in its place.
    QFile old(downloaded());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older download");
    old.close();
    const QByteArray n = note(newer(), newProgram);
    // The signature is sent here as 128 hex characters, while offer() sends the 64 raw bytes; the
    // check takes either form.
    serve(n, maker.sign(n).toHex(), newProgram);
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
    // No updater is placed, so the check fails only at its last step, after the program has been
    // stored and the companies stamped with today's date.
    offer(newer());
    msg->answer(Msg::Answer::Yes);
    EXPECT_EQ(check(), UpdateCheck::Outcome::Failed);
    EXPECT_TRUE(QFile::exists(downloaded()));
    EXPECT_EQ(scalar("SELECT versiondate FROM compmaster").toString(), Dates::toIso(QDate::currentDate()));
    EXPECT_EQ(launcher.endedWith, -1);
    EXPECT_EQ(msg->texts(), QStringList{question});

    // Later attempts that day skip the check.
    server.requests.clear();
    // The stamp decides this, not the earlier outcome: a run that ended in Failed still counts as
    // today's check.
    EXPECT_EQ(check(), UpdateCheck::Outcome::NotDue);
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(UpdateTest, AFirstLineThatIsNoDateEndsQuietly)
{
    const QByteArray signedPage = "<html>Not found</html>\n";
    // The second round carries a valid signature, which shows that a signed note is still refused
    // when its first line is not a date.
    for (const QByteArray &signature : {QByteArray(), maker.sign(signedPage)}) {
        serve(signedPage, signature, newProgram);
        EXPECT_EQ(check(), UpdateCheck::Outcome::Failed);
        EXPECT_TRUE(msg->boxes.empty());
    }
}

TEST_F(UpdateTest, SignInChecksBeforeTheLookUpOnlyWhenTheSetupSaysSo)
{
    frmLoginp::setOnlineProbe([] { return true; });
    offer(newer());

    exec("UPDATE setup SET choice = 'N' WHERE code = 'CLUOS'");
    // The wrong password keeps the sign-in window open, so the same window can be submitted again
    // below with the other setting.
    signIn("ADMIN", "wrong");
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_EQ(msg->texts(), (QStringList{"Update database has been done.", "Invalid Login."}));

    exec("UPDATE setup SET choice = 'Y' WHERE code = 'CLUOS'");
    msg->clear();
    // Answers are used in the order the boxes appear: Ok for the database message, then No for the
    // update question, which keeps the program from being fetched.
    msg->answer(Msg::Answer::Ok);
    msg->answer(Msg::Answer::No);
    QTest::keyClick(frmLoginp::existing()->txtPassword, Qt::Key_Return);
    EXPECT_EQ(server.requests, (QStringList{UpdateCheck::versionPath(), UpdateCheck::noteSignaturePath()}));
    EXPECT_EQ(msg->texts(), (QStringList{"Update database has been done.", question, "Invalid Login."}));
}

TEST_F(UpdateTest, OfflineSignInAsksNothing)
{
    frmLoginp::setOnlineProbe([] { return false; });
    offer(newer());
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
