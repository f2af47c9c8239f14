#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>

class QWidget;

// The online update check that runs inside each sign-in attempt: asks the update server for the release
// date of the newest program, offers it when it is newer than the installed one, fetches it with its
// signature, and only when the signature is the maker's puts it beside the program, notes the day and hands
// over to the updater. Any failure leaves the installation as it was and the sign-in goes on.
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

    // The installed release: the day the program file was last changed, 01/01/1900 when there is none.
    static QDate installedDate();
    // Whether signature (64 bytes, or their 128 hex digits) is the Ed25519 signature of data by the key
    // given as 64 hex digits.
    static bool signatureValid(const QByteArray &data, const QByteArray &signature,
                               const QString &publicKeyHex);

    static QString versionPath();   // "/orvelin/downloads/version.txt" on the server
    static QString programPath();   // "/orvelin/downloads/korvane.exe"
    static QString signaturePath(); // the program's signature beside it: "/orvelin/downloads/korvane.exe.sig"

  private:
    QString programFolderFile(const QString &name) const;
    bool fetchSignedProgram(const QString &server, QString *why);
    QString &versionText;
    QWidget *downloadNotice;
};
