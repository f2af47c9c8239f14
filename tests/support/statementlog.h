#pragma once
#include <QStringList>

// Records the text of every statement the program's connection runs while it lives, so a test can say
// what a key did or did not read.
class StatementLog
{
  public:
    StatementLog();
    ~StatementLog();
    StatementLog(const StatementLog &) = delete;
    StatementLog &operator=(const StatementLog &) = delete;

    // The statements run so far that contain the text.
    int count(const QString &containing) const;
    void clear() { texts.clear(); }

    QStringList texts;
};
