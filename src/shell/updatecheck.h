#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>

class QWidget;

// The online update check that runs inside each sign-in attempt: asks the update server for its release
// note, version.txt, whose first line is the release date of the newest program and which names the
// program's SHA-256 ("sha256 <64 hex digits>"). The note is signed by the maker (version.txt.sig, Ed25519,
// checked with the key built into this program, never one from the data folder), so neither the date nor
// the program can be swapped. A release that is not newer than the running program is never offered;
// a newer one is fetched and kept only when its SHA-256 is the one the note names, then the day is noted
// and the updater takes over. Any failure leaves the installation as it was and the sign-in goes on.
class UpdateCheck
{
  public:
    enum class Outcome {
        NotDue,     // no server set, or already fetched today: nothing was asked of the network
        UpToDate,   // the server's release is not newer than the installed program
        Declined,   // the operator answered No
        Failed,     // something went wrong; nothing was changed beyond what the steps before had done
        HandedOver, // the new program is in place, the updater started and this program is ending
    };

    // versionText: the sign-in screen's copy of the first line of version.txt, kept across attempts;
    // downloadNotice: the frame "Downloading new version please wait" shown while the program downloads.
    UpdateCheck(QString &versionText, QWidget *downloadNotice);

    Outcome CheckUpdate();
    // Fetches address into localFile (version.txt in the program folder is always removed first).
    bool DownloadFile(const QString &address, const QString &localFile);
    // Reads the first line of version.txt into versionText; a missing or empty file leaves it unchanged.
    void ReadVersionText();

    // The day the program file was last changed, 01/01/1900 when there is none.
    static QDate installedDate();
    // The release this program is: its own built-in release date, or the program file's day when later.
    static QDate runningRelease();
    // Whether signature (64 bytes, or their 128 hex digits) is the Ed25519 signature of data by the key
    // given as 64 hex digits.
    static bool signatureValid(const QByteArray &data, const QByteArray &signature,
                               const QString &publicKeyHex);
    // The maker's public key the release note must be signed with (64 hex digits), built into the program.
    static QString trustedKey();
    // Tests sign with a key pair of their own; an empty key restores the built-in one.
    static void setTrustedKey(const QString &publicKeyHex);

    static QString versionPath();       // "/orvelin/downloads/version.txt" on the server: the release note
    static QString noteSignaturePath(); // its signature beside it: "/orvelin/downloads/version.txt.sig"
    static QString programPath();       // "/orvelin/downloads/korvane.exe"

  private:
    QString programFolderFile(const QString &name) const;
    bool fetchProgram(const QString &server, const QByteArray &sha256, QString *why);
    QString &versionText;
    QWidget *downloadNotice;
};
