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
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>
#include <QTextStream>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <sodium.h>

namespace
{

const char *const readVersionDate = R"(SELECT versiondate FROM compmaster ORDER BY rowid LIMIT 1)";
const char *const writeVersionDate = R"(UPDATE compmaster SET versiondate = :today)";

// The maker's Ed25519 public key. Its secret half never leaves the maker; a key in korvane.ini is not used,
// so whoever can write the data folder cannot make the program trust another signer.
const char *const makerKey = "700089adf716c510671d591fd9e3143dd82fe7cb58e31d605c427786bd8e8b4a";
// The day this program was released; a release note of this day or earlier is never offered.
const QDate thisRelease(2026, 12, 13);

QString keyInUse;

// The SHA-256 the release note names for the program: the line "sha256 <64 hex digits>".
QByteArray noteSha256(const QByteArray &note)
{
    for (const QByteArray &raw : note.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (!line.toLower().startsWith("sha256")) continue;
        const QByteArray hex = line.mid(6).replace(':', ' ').trimmed();
        const QByteArray sum = QByteArray::fromHex(hex);
        if (hex.size() == 64 && sum.size() == 32) return sum;
    }
    return {};
}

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
QString UpdateCheck::noteSignaturePath()
{
    return versionPath() + QStringLiteral(".sig");
}

QString UpdateCheck::trustedKey()
{
    return keyInUse.isEmpty() ? QString::fromLatin1(makerKey) : keyInUse;
}

void UpdateCheck::setTrustedKey(const QString &publicKeyHex)
{
    keyInUse = publicKeyHex;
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

        // Nothing of the note counts before its signature does: the date and the program's SHA-256 are
        // the maker's together or not at all.
        QByteArray note;
        {
            QFile file(programFolderFile(QStringLiteral("version.txt")));
            if (file.open(QIODevice::ReadOnly)) note = file.readAll();
        }
        if (note.isEmpty())
            throw AppError(13, QStringLiteral("The update server's release note could not be fetched."));
        const HttpGet::Result signature = HttpGet::fetch(QUrl(server + noteSignaturePath()));
        if (!signature.ok || !signatureValid(note, signature.body, trustedKey()))
            throw AppError(13, QStringLiteral("The update server's release note does not carry the maker's "
                                              "signature; nothing is offered."));

        const QString firstLine = QString::fromUtf8(note.left(note.indexOf('\n'))).trimmed();
        const QDate release = Dates::parseTyped(firstLine);
        if (!release.isValid())
            throw AppError(13, QStringLiteral("The update server's release date \"%1\" is not a date.")
                                   .arg(firstLine.left(40)));
        if (release <= runningRelease()) {
            outcome = Outcome::UpToDate;
            return;
        }
        const QByteArray sha256 = noteSha256(note);
        if (sha256.isEmpty())
            throw AppError(13, QStringLiteral("The update server's release note names no SHA-256 of the "
                                              "program; nothing is offered."));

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
        if (!fetchProgram(server, sha256, &why)) {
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

bool UpdateCheck::fetchProgram(const QString &server, const QByteArray &sha256, QString *why)
{
    const HttpGet::Result program = HttpGet::fetch(QUrl(server + programPath()));
    if (!program.ok) {
        *why = QStringLiteral("Program download failed: ") + program.error;
        return false;
    }
    if (QCryptographicHash::hash(program.body, QCryptographicHash::Sha256) != sha256) {
        *why = QStringLiteral("The downloaded program is not the one the maker's signed release note names.");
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

QDate UpdateCheck::runningRelease()
{
    return std::max(thisRelease, installedDate());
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
