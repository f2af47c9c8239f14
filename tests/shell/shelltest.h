#pragma once
#include "support/korvanetest.h"
#include "platform/files/programlauncher.h"

#include <QStringList>

class frmLoginp;

// Starts nothing and ends nothing: records what the program would have started and whether it ended.
class RecordingLauncher : public ProgramLauncher
{
  public:
    QString folder;
    QStringList started;
    bool startWorks = true;
    int endedWith = -1; // -1: the program did not end
    QString programFolder() const override { return folder; }
    bool start(const QString &program, const QStringList &) override
    {
        started << program;
        return startWorks;
    }
    void endProgram(int code) override { endedWith = code; }
};

// A fresh data folder with its database, a recorder for the dialogs, a launcher that starts nothing and a
// program folder of its own; the main window goes with the test.
class ShellTest : public KorvaneTest
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the sign-in screen, types name and password and presses Enter in the password box.
    frmLoginp *signIn(const QString &user, const QString &password);
    // Adds an account with its password stored as a hash.
    void addAccount(const QString &user, const QString &password, const QString &role);

    RecordingLauncher launcher;
    QTemporaryDir programDir;
};
