#include "updatecheck.h"
#include "core/apperror.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/settings.h"
#include "core/sql.h"
#include "platform/files/programlauncher.h"
#include "platform/net/httpget.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>
#include <QTextStream>
#include <QUrl>
#include <QWidget>

#include <sodium.h>

namespace
{

const char *const readVersionDate = R"(SELECT versiondate FROM compmaster ORDER BY rowid LIMIT 1)";
const char *const writeVersionDate = R"(UPDATE compmaster SET versiondate = :today)";

QDate storedDate(const QVariant &v)
{
    if (v.isNull()) return {};
    const QString text = v.toString();
    const QDate iso = Dates::fromIso(text);
    return iso.isValid() ? iso : Dates::parseTyped(text);
}

void logProblem(const QString &description)
{
    LogError(QStringLiteral("CheckUpdate"), description, QStringLiteral("0"), Dates::today(),
             Dates::nowTime());
}

// The wait cursor while the network is used; put back however the check ends.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor()
    {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
};

} // namespace

UpdateCheck::UpdateCheck(QString &versionText, QWidget *downloadNotice)
    : versionText(versionText), downloadNotice(downloadNotice)
{
}

QString UpdateCheck::versionPath()
{
    return QStringLiteral("/orvelin/downloads/version.txt");
}
QString UpdateCheck::programPath()
{
    return QStringLiteral("/orvelin/downloads/korvane.exe");
}
QString UpdateCheck::signaturePath()
{
    return programPath() + QStringLiteral(".sig");
}

QString UpdateCheck::programFolderFile(const QString &name) const
{
    return QDir(ProgramLauncher::current().programFolder()).filePath(name);
}

UpdateCheck::Outcome UpdateCheck::CheckUpdate()
{
    const QString server = Settings::updateServer().trimmed();
    if (server.isEmpty()) return Outcome::NotDue;

    Outcome outcome = Outcome::Failed;
    const bool ran = Trap::log(QStringLiteral("CheckUpdate"), [&] {
        QSqlQuery q = Sql::exec(readVersionDate);
        if (q.next() && storedDate(q.value(0)) == QDate::currentDate()) {
            outcome = Outcome::NotDue;
            return;
        }
        WaitCursor wait;
        DownloadFile(server + versionPath(), programFolderFile(QStringLiteral("version.txt")));
        ReadVersionText();

        const QDate release = Dates::parseTyped(versionText.trimmed());
        if (!release.isValid())
            throw AppError(13, QStringLiteral("The update server's release date \"%1\" is not a date.")
                                   .arg(versionText.left(40)));
        if (release <= installedDate()) {
            outcome = Outcome::UpToDate;
            return;
        }
        const QString key = Settings::updatePublicKey().trimmed();
        if (key.size() != 2 * crypto_sign_PUBLICKEYBYTES)
            throw AppError(13,
                           QStringLiteral("A newer program is offered, but no valid update key is set, so it "
                                          "cannot be checked."));

        if (Msg::show(QStringLiteral("New version avilable. Do you want to download?"), Msg::Buttons::YesNo,
                      Msg::Icon::Information) != Msg::Answer::Yes) {
            outcome = Outcome::Declined;
            return;
        }

        if (downloadNotice) downloadNotice->show();
        for (int turn = 0; turn < 5; ++turn)
            QApplication::processEvents();

        const QString newProgram = programFolderFile(QStringLiteral("korvaneversion.exe"));
        if (QFileInfo::exists(newProgram)) QFile::remove(newProgram);
        QString why;
        if (!fetchSignedProgram(server, &why)) {
            if (downloadNotice) downloadNotice->hide();
            logProblem(why);
            Msg::show(
                QStringLiteral("The new version could not be downloaded safely, so nothing has been changed. "
                               "Please try again later."),
                Msg::Buttons::Ok, Msg::Icon::Exclamation);
            outcome = Outcome::Failed;
            return;
        }

        Sql::exec(writeVersionDate, {{":today", Dates::bind(QDate::currentDate())}});
        if (downloadNotice) downloadNotice->hide();

        const QString updater = ProgramLauncher::current().installedProgram(QStringLiteral("update"));
        if (!QFileInfo(updater).isFile() || !ProgramLauncher::current().start(updater))
            throw AppError(53, QStringLiteral("The updater %1 could not be started.").arg(updater));
        outcome = Outcome::HandedOver;
        ProgramLauncher::current().endProgram(0);
    });
    if (!ran) {
        if (downloadNotice) downloadNotice->hide();
        outcome = Outcome::Failed;
    }
    return outcome;
}

bool UpdateCheck::fetchSignedProgram(const QString &server, QString *why)
{
    const HttpGet::Result program = HttpGet::fetch(QUrl(server + programPath()));
    if (!program.ok) {
        *why = QStringLiteral("Program download failed: ") + program.error;
        return false;
    }
    const HttpGet::Result signature = HttpGet::fetch(QUrl(server + signaturePath()));
    if (!signature.ok) {
        *why = QStringLiteral("The program's signature could not be fetched: ") + signature.error;
        return false;
    }
    if (!signatureValid(program.body, signature.body, Settings::updatePublicKey().trimmed())) {
        *why = QStringLiteral("The downloaded program does not carry the maker's signature.");
        return false;
    }
    QSaveFile file(programFolderFile(QStringLiteral("korvaneversion.exe")));
    if (!file.open(QIODevice::WriteOnly) || file.write(program.body) != program.body.size() ||
        !file.commit()) {
        *why = QStringLiteral("The new program could not be written: ") + file.errorString();
        return false;
    }
    QFile::setPermissions(file.fileName(), QFile::permissions(file.fileName()) | QFileDevice::ExeOwner |
                                               QFileDevice::ExeGroup | QFileDevice::ExeOther);
    return true;
}

bool UpdateCheck::DownloadFile(const QString &address, const QString &localFile)
{
    const QString versionFile = programFolderFile(QStringLiteral("version.txt"));
    if (QFileInfo::exists(versionFile)) QFile::remove(versionFile);
    const HttpGet::Result r = HttpGet::fetch(QUrl(address));
    if (!r.ok) {
        logProblem(r.error);
        return false;
    }
    QSaveFile file(localFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(r.body) != r.body.size() || !file.commit()) {
        logProblem(QStringLiteral("Could not write %1: %2").arg(localFile, file.errorString()));
        return false;
    }
    return true;
}

void UpdateCheck::ReadVersionText()
{
    QFile file(programFolderFile(QStringLiteral("version.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    QTextStream in(&file);
    const QString line = in.readLine();
    if (!line.isNull() && !(line.isEmpty() && in.atEnd())) versionText = line;
}

QDate UpdateCheck::installedDate()
{
    const QFileInfo program(ProgramLauncher::current().programFile());
    if (!program.exists()) return QDate(1900, 1, 1);
    return program.lastModified().date();
}

bool UpdateCheck::signatureValid(const QByteArray &data, const QByteArray &signature,
                                 const QString &publicKeyHex)
{
    if (sodium_init() < 0) return false;
    const QByteArray key = QByteArray::fromHex(publicKeyHex.toLatin1());
    if (publicKeyHex.size() != 2 * crypto_sign_PUBLICKEYBYTES || key.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    QByteArray sig = signature;
    if (sig.size() != crypto_sign_BYTES) {
        const QByteArray text = signature.trimmed();
        if (text.size() != 2 * crypto_sign_BYTES) return false;
        sig = QByteArray::fromHex(text);
        if (sig.size() != crypto_sign_BYTES) return false;
    }
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(sig.constData()),
                                       reinterpret_cast<const unsigned char *>(data.constData()),
                                       quint64(data.size()),
                                       reinterpret_cast<const unsigned char *>(key.constData())) == 0;
}
