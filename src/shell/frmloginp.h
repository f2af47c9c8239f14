#pragma once
#include <QDate>
#include "safetycopy.h"
#include "platform/ui/formbase.h"

#include <QString>
#include <exception>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The window the program starts with: it looks whether the shop's database is one to make the day's safety
// copy of, then the operator signs in with user name and password. A sign-in also brings the database up to
// date and, when the shop wants it, looks for a newer program; once the main window is up, the day's copy is
// made and checked on a thread of its own (SafetyCopyCheck). A database that cannot be used stops the program
// with the reason; a read-only one, one found damaged, a log set aside and a safety copy that went wrong are
// told to the operator. Escape ends the program.
class frmLoginp : public FormBase, public SingleInstance<frmLoginp>
{
    Q_OBJECT
  public:
    explicit frmLoginp(QWidget *parent = nullptr);
    ~frmLoginp() override;

    void UserLogin();

    // The first step of a start, before this window loads and looks at the database: the data folder is
    // held for this run (MdlKorvane::HoldDataFolder). When another running Korvane holds it, says so with the
    // folder and ends the program (ProgramLauncher) without touching the folder; false then.
    static bool holdDataFolder();

    // Whether the computer is online; tests replace it (nullptr restores IsOnline).
    static void setOnlineProbe(std::function<bool()> probe);
    // The day the sign-in takes for today (the day's copy is named by it); the computer's date unless a test
    // sets another.
    static void setToday(std::function<QDate()> today);

    QLabel *Image1;
    QLineEdit *txtUserName;
    QLineEdit *txtPassword;
    QPushButton *Image5;
    QFrame *FrameDownload;
    QLabel *Label1;

    // The first line of version.txt last read by the update check (kept across attempts).
    QString versionText;

  protected:
    void Form_Load() override;

  private:
    void MakeSafetyCopy();
    void signIn();
    void stopWithReason(std::exception_ptr error);
    bool busy = false;
    // Whether today's copy is to be made once the main window is up (the file looked fit for it at the load).
    bool copyDue = false;
};
