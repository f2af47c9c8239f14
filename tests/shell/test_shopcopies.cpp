// Two shops and one folder of copies: a new, empty shop is never made beside another shop's copies, and the
// day's copy of one database never writes over a copy or the spare of another, day after day.
#include "shelltest.h"
#include "core/databasefile.h"
#include "core/mdlkorvane.h"
#include "core/settings.h"
#include "platform/files/folderlock.h"
#include "shell/databasecopy.h"
#include "shell/frmloginp.h"
#include "shell/mainwindow.h"
#include "shell/safetycopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <sqlite3.h>

namespace
{

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file of a folder of copies, hidden ones too, with its bytes.
std::map<QString, QByteArray> filesIn(const QString &folder)
{
    std::map<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files[name] = bytesOf(QDir(folder).filePath(name));
    return files;
}

const QString critical = QStringLiteral("Programme Performed Critical Operaton.");

} // namespace

class ShopCopies : public ShellTest
{
  protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(copies.isValid());
        // The first shop: 32 bills, its copies in the shared folder.
        for (int bill = 1; bill <= 32; ++bill)
            exec("INSERT INTO sale (doc_no, dt, item_nm, qty, SaleKind, EntryType, emp_id) "
                 "VALUES (?, '2026-11-30', 'CROCIN', 2, 'Retail', 'P', 'Meera')",
                 {QString::number(bill)});
        shop = dataDir();
        qputenv("KORVANE_BACKUP", copies.path().toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("KORVANE_BACKUP");
        frmLoginp::setToday(nullptr);
        ShellTest::TearDown();
    }

    // A start of the program on `folder` on `day`, as main() starts it and the operator signs in, to the end
    // of its day's copy; the messages it showed. The folder is given up again after it.
    QStringList start(const QString &folder, const QDate &day)
    {
        MdlKorvane::CloseConnection();
        qputenv("KORVANE_HOME", folder.toUtf8());
        frmLoginp::setToday([day] { return day; });
        msg->clear();
        launcher.endedWith = -1;
        if (frmLoginp::holdDataFolder()) signIn("ADMIN", "KESTO");
        if (SafetyCopyCheck *check = SafetyCopyCheck::current(); check && check->running()) {
            QSignalSpy finished(check, &SafetyCopyCheck::finished);
            EXPECT_TRUE(finished.wait(60000));
            QCoreApplication::sendPostedEvents();
        }
        const QStringList said = msg->texts();
        MainWindow::unload();
        if (frmLoginp::isLoaded()) frmLoginp::existing()->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MdlKorvane::CloseConnection();
        EXPECT_EQ(FolderLock::hold(elsewhere.path()).outcome, FolderLock::Outcome::Held);
        return said;
    }
    QString copy(const QString &name) const { return QDir(copies.path()).filePath(name); }
    // A copy as a program that kept no id in its databases made it: the same file without its id.
    void asAnEarlierProgramsCopy(const QString &path)
    {
        sqlite3 *h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &h), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h, "DROP TABLE DatabaseIdentity", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
    // Each of the first shop's files is still in the folder of copies, byte for byte, under a copy's name of
    // its own or set aside beside it.
    void expectEveryCopyKept(const std::map<QString, QByteArray> &before)
    {
        const std::map<QString, QByteArray> now = filesIn(copies.path());
        for (const auto &[name, bytes] : before) {
            const auto same = now.find(name);
            if (same != now.end() && same->second == bytes) continue;
            bool aside = false;
            for (const auto &[other, otherBytes] : now)
                aside = aside || (other.startsWith(QString(name).remove(0, name.startsWith('.') ? 1 : 0) +
                                                   "-set-aside-") &&
                                  otherBytes == bytes);
            EXPECT_TRUE(aside) << name.toStdString() << " was written over";
        }
    }

    QTemporaryDir copies, elsewhere, second, third;
    QString shop;
};

// The first shop's copies in the folder of copies (KORVANE_BACKUP): its starts on three days and on the first
// of the next month (the older copy of the 1st becomes the folder's spare), and a copy of an earlier program.
// Beside them, new data folders (empty, an empty korvane.db, a blank one) are refused day after day, the
// copies untouched; an empty shop made before the folder was shared never writes over them either, nor the
// first shop over the empty shop's.
TEST_F(ShopCopies, ANewShopNeverWearsAwayAnotherShopsCopiesOverDaysOfStarts)
{
    for (const QDate day : {QDate(2026, 12, 1), QDate(2026, 12, 2), QDate(2026, 12, 3), QDate(2027, 1, 1)})
        EXPECT_EQ(start(shop, day), QStringList{"Update database has been done."});
    ASSERT_TRUE(QFile::exists(DatabaseCopy::spareFile(copies.path())));
    ASSERT_TRUE(QFile::copy(copy("korvane3.qrb"), copy("korvane4.qrb")));
    asAnEarlierProgramsCopy(copy("korvane4.qrb"));
    const std::map<QString, QByteArray> firstShops = filesIn(copies.path());
    ASSERT_EQ(firstShops.size(), 5u);

    // New data folders beside those copies: nothing made, nothing written over, on any day.
    struct Folder {
        const char *what;
        std::function<void(const QString &)> leave;
    };
    const Folder folders[] = {
        {"an empty folder", [](const QString &) {}},
        {"an empty korvane.db",
         [](const QString &f) { QFile(QDir(f).filePath("korvane.db")).open(QIODevice::WriteOnly); }},
        {"a blank korvane.db",
         [](const QString &f) {
             sqlite3 *h = nullptr;
             sqlite3_open(QFile::encodeName(QDir(f).filePath("korvane.db")).constData(), &h);
             sqlite3_exec(h, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
             sqlite3_close(h);
         }},
    };
    for (const Folder &f : folders) {
        SCOPED_TRACE(f.what);
        QTemporaryDir folder;
        f.leave(folder.path());
        const QString db = QDir(folder.path()).filePath("korvane.db");
        const bool there = QFile::exists(db);
        const QByteArray left = bytesOf(db);
        for (int day = 2; day <= 5; ++day) {
            const QStringList said = start(folder.path(), QDate(2027, 1, day));
            ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
            EXPECT_TRUE(said[0].startsWith(critical)) << said[0].toStdString();
            EXPECT_TRUE(said[0].contains("copies of a database in " + copies.path()))
                << said[0].toStdString();
            EXPECT_EQ(launcher.endedWith, 1);
        }
        EXPECT_TRUE(filesIn(copies.path()) == firstShops);
        EXPECT_EQ(QFile::exists(db), there);
        EXPECT_EQ(bytesOf(db), left);
    }

    // A second shop, empty, made while its copies went to its own folder; then KORVANE_BACKUP is shared.
    qunsetenv("KORVANE_BACKUP");
    EXPECT_EQ(start(second.path(), QDate(2026, 12, 20)), QStringList{"Update database has been done."});
    qputenv("KORVANE_BACKUP", copies.path().toUtf8());
    for (int day = 1; day <= 5; ++day) {
        SCOPED_TRACE(day);
        const QStringList said = start(second.path(), QDate(2027, 1, day));
        ASSERT_FALSE(said.isEmpty());
        EXPECT_EQ(said[0], "Update database has been done.");
        EXPECT_EQ(launcher.endedWith, -1);
        const QString name = SafetyCopy::fileName(QDate(2027, 1, day));
        if (day <= 3) {
            // The first shop's copy of the day stays; the second shop's goes to its own data folder.
            ASSERT_EQ(said.size(), 2) << said.join(" | ").toStdString();
            EXPECT_TRUE(said[1].contains("Reason: " + QDir::toNativeSeparators(copy(name)) +
                                         " is a copy of another database, which a copy of this one never "
                                         "replaces; it has been left as it is"))
                << said[1].toStdString();
            EXPECT_TRUE(said[1].contains("It was made in the data folder instead: " +
                                         QDir(second.path()).filePath(name)))
                << said[1].toStdString();
            EXPECT_EQ(bytesOf(copy(name)), firstShops.at(name));
        } else {
            // The earlier program's copy is not shown to be the second shop's: set aside, whole; a day with
            // no copy takes its name.
            EXPECT_EQ(said.size(), 1) << said.join(" | ").toStdString();
            EXPECT_NE(bytesOf(copy(name)), QByteArray());
        }
        expectEveryCopyKept(firstShops);
    }
    EXPECT_EQ(bytesOf(DatabaseCopy::spareFile(copies.path())), firstShops.at(".korvane.spare"));
    EXPECT_EQ(QDir(copies.path()).entryList({"korvane4.qrb-set-aside-*"}, QDir::Files).size(), 1);

    // The first shop again: its own copies (the earlier program's among them) are replaced as every day, and
    // the second shop's copy of the 5th is left to it.
    ASSERT_TRUE(QFile::copy(copy("korvane2.qrb"), copy("korvane6.qrb")));
    asAnEarlierProgramsCopy(copy("korvane6.qrb"));
    const QByteArray secondShops5th = bytesOf(copy("korvane5.qrb"));
    const QByteArray earlier6th = bytesOf(copy("korvane6.qrb"));
    qputenv("KORVANE_HOME", shop.toUtf8());
    MdlKorvane::OpenConnection();
    exec("INSERT INTO doctor (doctor_name) VALUES ('Dr. Rao')");
    EXPECT_EQ(start(shop, QDate(2027, 1, 2)), QStringList{"Update database has been done."});
    EXPECT_NE(bytesOf(copy("korvane2.qrb")), firstShops.at("korvane2.qrb"));
    EXPECT_EQ(start(shop, QDate(2027, 1, 6)), QStringList{"Update database has been done."});
    EXPECT_EQ(QDir(copies.path()).entryList({"korvane6.qrb-set-aside-*"}, QDir::Files).size(), 0);
    EXPECT_NE(bytesOf(copy("korvane6.qrb")), earlier6th);
    const QStringList said = start(shop, QDate(2027, 1, 5));
    ASSERT_EQ(said.size(), 2) << said.join(" | ").toStdString();
    EXPECT_TRUE(
        said[1].contains("It was made in the data folder instead: " + QDir(shop).filePath("korvane5.qrb")));
    EXPECT_EQ(bytesOf(copy("korvane5.qrb")), secondShops5th);
}
