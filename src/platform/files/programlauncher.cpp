#include "programlauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace
{
ProgramLauncher realLauncher;
ProgramLauncher *replacement = nullptr;

QString withSuffix(const QString &baseName)
{
#ifdef Q_OS_WIN
    return baseName + QStringLiteral(".exe");
#else
    return baseName;
#endif
}
} // namespace

QString ProgramLauncher::programFolder() const
{
    return QCoreApplication::applicationDirPath();
}

QString ProgramLauncher::programFile() const
{
    return installedProgram(QStringLiteral("korvane"));
}

QString ProgramLauncher::installedProgram(const QString &baseName) const
{
    return QDir(programFolder()).filePath(withSuffix(baseName));
}

bool ProgramLauncher::start(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
}

void ProgramLauncher::endProgram(int code)
{
    QCoreApplication::exit(code);
}

ProgramLauncher &ProgramLauncher::current()
{
    return replacement ? *replacement : realLauncher;
}

void ProgramLauncher::setCurrent(ProgramLauncher *launcher)
{
    replacement = launcher;
}
