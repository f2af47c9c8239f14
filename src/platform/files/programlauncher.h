#pragma once
#include <QString>
#include <QStringList>

// Knows where the installed program lives, starts another program of the installation (the updater)
// and ends this one. Tests put a recorder in its place, so nothing is started and the test run goes on.
class ProgramLauncher
{
  public:
    virtual ~ProgramLauncher() = default;

    // The folder that holds the running program file.
    virtual QString programFolder() const;
    // The running program's own file in that folder (korvane, korvane.exe on Windows).
    QString programFile() const;
    // A program of the installation by its base name ("update"), with the system's suffix.
    QString installedProgram(const QString &baseName) const;
    // Starts a program on its own; false when the system refused to start it.
    virtual bool start(const QString &program, const QStringList &arguments = {});
    // Ends this program at once with the given exit code (the event loops stop; nothing more is asked).
    virtual void endProgram(int code);

    // The launcher in use; setCurrent(nullptr) restores the real one. The caller keeps ownership.
    static ProgramLauncher &current();
    static void setCurrent(ProgramLauncher *launcher);
};
