#include "safetycopy.h"
#include "databasecopy.h"
#include "mainwindow.h"
#include "core/apperror.h"
#include "core/counterpages.h"
#include "core/databasefile.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/settings.h"
#include "core/sql.h"
#include "platform/files/datafolder.h"
#include "platform/ui/msgbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace SafetyCopy
{
namespace
{
bool usable(const QString &dir)
{
    if (dir.isEmpty()) return false;
    const QFileInfo info(dir);
    return info.isDir() && info.isWritable();
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The folders the safety copies go to, the chosen one first.
QStringList copyFolders()
{
    QStringList folders{QDir(folder()).absolutePath(), QDir(DataFolder::path()).absolutePath()};
    folders.removeDuplicates();
    return folders;
}

QPointer<SafetyCopyCheck> runningCheck;
} // namespace

QString fileName(const QDate &day)
{
    return DatabaseFile::safetyCopyName(day);
}

QString folder()
{
    for (const QString &dir : {Settings::backupRoot(), qEnvironmentVariable("KORVANE_BACKUP")})
        if (usable(dir)) return QDir(dir).absolutePath();
    return DataFolder::path();
}

QString make(const QDate &day, QString *problem)
{
    return makeNamed(fileName(day), problem);
}

QString makeNamed(const QString &name, QString *problem)
{
    const QString first = folder();
    const QString target = QDir(first).filePath(name);
    try {
        DatabaseCopy::copyDatabaseTo(target, DatabaseCopy::Replaces::OwnCopyOnly);
        return target;
    } catch (const AppError &e) {
        const QString dataFolder = DataFolder::path();
        // A copy that failed its check would fail it in any folder: the database needs attention.
        if (e.number == DatabaseCopy::DamagedCopy || QDir(first) == QDir(dataFolder)) throw;
        const QString second = QDir(dataFolder).filePath(name);
        try {
            DatabaseCopy::copyDatabaseTo(second, DatabaseCopy::Replaces::OwnCopyOnly);
        } catch (const AppError &again) {
            throw AppError(again.number, e.description + QStringLiteral("; ") + again.description,
                           again.source);
        }
        if (problem) *problem = e.description;
        return second;
    }
}

Pending prepare(const QDate &day, QString *problem)
{
    return prepareIn(DataFolder::databaseFile(), folder(), DataFolder::path(), fileName(day), problem,
                     nullptr);
}

Pending prepareIn(const QString &source, const QString &first, const QString &dataFolder, const QString &name,
                  QString *problem, const std::atomic_bool *cancel)
{
    const QString target = QDir(first).filePath(name);
    try {
        return {DatabaseCopy::copyBeside(source, target, cancel, DatabaseCopy::Replaces::OwnCopyOnly),
                target};
    } catch (const AppError &e) {
        if (QDir(first) == QDir(dataFolder) || (cancel && cancel->load())) throw;
        const QString second = QDir(dataFolder).filePath(name);
        Pending made;
        try {
            made = {DatabaseCopy::copyBeside(source, second, cancel, DatabaseCopy::Replaces::OwnCopyOnly),
                    second};
        } catch (const AppError &again) {
            throw AppError(again.number, e.description + QStringLiteral("; ") + again.description,
                           again.source);
        }
        if (problem) *problem = e.description;
        return made;
    }
}

QString copyFailedText(const QString &folder, const QString &reason)
{
    return QStringLiteral(
               "Today's safety copy of the database could not be made in %1.\nReason: %2\n\nThe "
               "database itself is not affected, but there is no new copy to fall back on until this "
               "is put right. These details are also in %3.")
        .arg(native(folder), reason, native(ErrorLogFile()));
}

QString copyMovedText(const QString &folder, const QString &reason, const QString &madeAt)
{
    return QStringLiteral("Today's safety copy of the database could not be made in %1.\nReason: %2\n\nIt "
                          "was made in the data folder instead: %3.")
        .arg(native(folder), reason, native(madeAt));
}

GoodCopy newestGood()
{
    const QString noted = Settings::value(QStringLiteral("Backup/LastGoodCopy")).toString();
    if (!noted.isEmpty() && QFileInfo(noted).isFile())
        return {noted, QDateTime::fromString(Settings::value(QStringLiteral("Backup/LastGoodCopyMade")).toString(),
                                             Qt::ISODate)};
    GoodCopy newest;
    // A folder of copies may hold another shop's too: only this database's count (when it can be read, on
    // the program's own connection; no other descriptor of the shop's file is ever opened).
    sqlite3 *handle = Sql::handleOf();
    const DatabaseFile::Origin own = handle ? DatabaseFile::originOf(handle) : DatabaseFile::Origin{};
    const bool known = own.kind == DatabaseFile::Origin::Read;
    for (const QString &dir : copyFolders()) {
        const QFileInfoList files = QDir(dir).entryInfoList({QStringLiteral("korvane*.qrb")}, QDir::Files);
        for (const QFileInfo &f : files)
            if (DatabaseFile::isSafetyCopyName(f.fileName()) &&
                (newest.path.isEmpty() || f.lastModified() > newest.made) &&
                (!known || DatabaseFile::kinship(DatabaseFile::originOf(f.absoluteFilePath()), own) ==
                               DatabaseFile::Kinship::Own))
                newest = {f.absoluteFilePath(), f.lastModified()};
    }
    return newest;
}

QString damagedText(const QString &path, const QString &reason)
{
    QString text = QStringLiteral("The database %1 is damaged. Korvane has stopped saving anything in it, so that "
                                  "no more work goes into a damaged file: no bill, purchase or change can be "
                                  "saved now.\n\nReason: %2\n\n")
                       .arg(native(path), reason);
    const GoodCopy good = newestGood();
    if (!good.path.isEmpty())
        text += QStringLiteral("The newest safety copy that passed its check is %1, made %2. Close Korvane and put "
                               "that copy back as korvane.db, as \"Restoring a safety copy\" in the README "
                               "says; whatever was entered after it was made has to be entered again.")
                    .arg(native(good.path), good.made.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    else
        text += QStringLiteral("No safety copy that passed its check was found in %1. Close Korvane and have the "
                               "database looked at before any more work is entered.")
                    .arg(native(copyFolders().join(QStringLiteral(", "))));
    text += QStringLiteral("\n\nThese details are also in %1.").arg(native(ErrorLogFile()));
    return text;
}

void tellWhenWritesStop()
{
    MdlKorvane::SetWritesStoppedHandler([](const QString &path, const QString &reason) {
        // Found in the middle of some handler's work: told once that work has ended.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [path, reason] {
                if (MainWindow *window = MainWindow::existing())
                    window->showDatabaseStatus(
                        QStringLiteral("The database is damaged: nothing can be saved in it."));
                Msg::show(damagedText(path, reason), Msg::Buttons::Ok, Msg::Icon::Critical);
            },
            Qt::QueuedConnection);
    });
}

} // namespace SafetyCopy

SafetyCopyCheck::SafetyCopyCheck(const QDate &day, QObject *parent)
    : QObject(parent), folder(SafetyCopy::folder())
{
    setObjectName(QStringLiteral("SafetyCopyCheck"));
    SafetyCopy::runningCheck = this;
    // Chosen here: the settings and the folders are read on the program's thread.
    const QString source = DataFolder::databaseFile(), dataFolder = DataFolder::path();
    const QString name = SafetyCopy::fileName(day);
    thread = QThread::create([this, source, dataFolder, name] {
        // The counter's pages first: the copy's reads and writes would hold up theirs.
        CounterPages::waitUntilRead(CounterPagesWaitMs, &cancel);
        QElapsedTimer took;
        took.start();
        try {
            pending = SafetyCopy::prepareIn(source, folder, dataFolder, name, &problem, &cancel);
            made = true;
        } catch (const AppError &e) {
            problem = problem.isEmpty() ? e.description : problem + QStringLiteral("; ") + e.description;
        } catch (const std::exception &e) {
            problem = QString::fromUtf8(e.what());
        }
        copyTook = took.nsecsElapsed() / 1e6;
        if (!made) return;
        took.restart();
        const DatabaseCopy::Check checked = DatabaseCopy::check(pending.copy, &cancel);
        checkTook = took.nsecsElapsed() / 1e6;
        result = checked.result;
        findings = checked.findings;
        // A copy that fails is no finding on the shop's file until the file's own check with its log fails.
        if (result == DatabaseCopy::Check::Failed)
            fileDamaged = DatabaseFile::quickCheck(source, &cancel).result == DatabaseFile::Check::Failed;
        // Put in place here too: the older copy it replaces is a whole file to free on the disk.
        if (result == DatabaseCopy::Check::Passed) {
            try {
                DatabaseCopy::keep(pending.copy, pending.target, DatabaseCopy::Older::KeepAsSpare,
                                   DatabaseCopy::Replaces::OwnCopyOnly);
                kept = true;
            } catch (const AppError &e) {
                keepFailure = e.description;
            }
        }
    });
    connect(thread, &QThread::finished, this, &SafetyCopyCheck::handle, Qt::QueuedConnection);
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &SafetyCopyCheck::stopEarly);
    if (MainWindow *window = MainWindow::existing())
        window->showDatabaseStatus(
            QStringLiteral("Making and checking today's safety copy of the database..."));
    // A moment after the main window is up, so that its own first reads of the file (the first start of a
    // day finds the file on the disk) do not wait behind the copy's; below the counter's own work: the copy
    // and its check read the whole file and must never hold up a key.
    QTimer::singleShot(StartAfterMs, this, [this] {
        if (!handled) thread->start(QThread::LowPriority);
    });
}

SafetyCopyCheck::~SafetyCopyCheck()
{
    stopEarly();
    delete thread;
}

SafetyCopyCheck *SafetyCopyCheck::current()
{
    return SafetyCopy::runningCheck.data();
}

void SafetyCopyCheck::stopEarly()
{
    if (handled) return;
    handled = true;
    cancel = true;
    thread->wait();
    // A copy that passed its check in the meantime is in place; that one stays.
    if (kept) {
        DatabaseCopy::noteGoodCopy(pending.target);
        return;
    }
    if (made) DatabaseCopy::discard(pending.copy);
    LogToFile(QStringLiteral("frmLoginp"),
              QStringLiteral("Safety copy: it was ended with the program before its check; the copy was not "
                             "kept, the earlier copies are as they were."));
}

void SafetyCopyCheck::handle()
{
    if (handled) return;
    handled = true;
    thread->wait();
    const auto status = [](const QString &text) {
        if (MainWindow *window = MainWindow::existing()) window->showDatabaseStatus(text);
    };
    const auto note = [](const QString &text) {
        LogToFile(QStringLiteral("frmLoginp"), QStringLiteral("Safety copy: ") + text);
        LogError(QStringLiteral("frmLoginp"), QStringLiteral("Safety copy: ") + text, QStringLiteral("0"),
                 Dates::today(), Dates::nowTime());
    };
    if (!problem.isEmpty()) {
        note(problem);
        const QString told = made ? SafetyCopy::copyMovedText(folder, problem, pending.target)
                                  : SafetyCopy::copyFailedText(folder, problem);
        if (!made)
            status(QStringLiteral(
                "Today's safety copy could not be made; the earlier copies are as they were."));
        Msg::show(told, Msg::Buttons::Ok, Msg::Icon::Exclamation);
    }
    if (!made) {
        emit finished(Outcome::NotMade);
        return;
    }
    const QString keptIn = QFileInfo(pending.target).absolutePath();
    Outcome outcome = Outcome::NotChecked;
    switch (result) {
    case DatabaseCopy::Check::Passed:
        if (kept) {
            DatabaseCopy::noteGoodCopy(pending.target);
            status(QStringLiteral("Today's safety copy is checked and kept: %1").arg(SafetyCopy::native(pending.target)));
            outcome = Outcome::Kept;
        } else {
            note(keepFailure);
            status(QStringLiteral("Today's safety copy could not be put in place."));
            Msg::show(
                QStringLiteral("Today's safety copy of the database passed its check but could not be put in "
                               "place in %1.\nReason: %2\n\nThe earlier copies are as they were. These "
                               "details are also in %3.")
                    .arg(SafetyCopy::native(keptIn), keepFailure, SafetyCopy::native(ErrorLogFile())),
                Msg::Buttons::Ok, Msg::Icon::Exclamation);
        }
        break;
    case DatabaseCopy::Check::Failed:
        DatabaseCopy::discard(pending.copy);
        LogToFile(
            QStringLiteral("frmLoginp"),
            QStringLiteral("Safety copy: the copy failed its check, so it was not kept; the earlier copies "
                           "in %1 are as they were (SQLite: %2)")
                .arg(SafetyCopy::native(keptIn), findings));
        if (fileDamaged) {
            // The shop's file failed the same check with its own log: it takes no more writes.
            MdlKorvane::StopWrites(
                QStringLiteral("Today's safety copy of it, every page copied as it is, failed SQLite's check: %1")
                    .arg(findings));
            outcome = Outcome::Damaged;
            break;
        }
        note(QStringLiteral("the copy failed its check while the database itself passed it, so the copy was "
                            "not kept: %1").arg(findings));
        status(QStringLiteral("Today's safety copy could not be checked; the earlier copies are as they were."));
        break;
    default:
        DatabaseCopy::discard(pending.copy);
        note(QStringLiteral("the copy could not be checked, so it was not kept: %1").arg(findings));
        status(QStringLiteral("Today's safety copy could not be checked; the earlier copies are as they were."));
        Msg::show(
            QStringLiteral("Today's safety copy of the database could not be checked, so it was not kept.\n"
                           "Reason: %1\n\nThe earlier copies in %2 are as they were. These details are "
                           "also in %3.")
                .arg(findings, SafetyCopy::native(keptIn), SafetyCopy::native(ErrorLogFile())),
            Msg::Buttons::Ok, Msg::Icon::Exclamation);
        break;
    }
    emit finished(outcome);
}
