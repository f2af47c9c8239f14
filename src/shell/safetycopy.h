#pragma once
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <atomic>

class QThread;

// The daily safety copy made at each sign-in, once the main window is up (SafetyCopyCheck): korvane<day>.qrb,
// one per day of the month, so the folder holds the last month's copies and each day's copy replaces last
// month's.
namespace SafetyCopy
{

// "korvane5.qrb" on the 5th: the day without a leading zero.
QString fileName(const QDate &day);
// Where the copy goes: the backup root from the settings, else $KORVANE_BACKUP, when it is an existing
// folder that can be written; else the data folder. A root that is set but missing (a drive not plugged
// in) is not made, so no copy lands on the computer's own disk under the drive's name.
QString folder();
// Makes today's copy and returns its path. A copy that fails in the chosen folder is tried once more in the
// data folder (the first failure is then written into *problem); throws AppError (with every reason)
// when no copy could be made, and at once when the copy failed its check (DatabaseCopy::DamagedCopy).
QString make(const QDate &day = QDate::currentDate(), QString *problem = nullptr);
// The same for a copy of another name ("QV3.qrb"), in the same folders by the same rules.
QString makeNamed(const QString &name, QString *problem = nullptr);

// Today's copy made but not yet checked: it waits beside its place under a hidden name.
struct Pending {
    QString copy;   // the copy as made
    QString target; // where it goes once it passed its check
};
// Makes today's copy by the folder rules of make(), without its check, and leaves it beside its place.
Pending prepare(const QDate &day = QDate::currentDate(), QString *problem = nullptr);
// The same on any thread, with the folder and the file's name chosen beforehand: the copy of `source` goes
// into `folder` and, when that fails, into `dataFolder`. A copy asked to stop is tried nowhere else.
Pending prepareIn(const QString &source, const QString &folder, const QString &dataFolder,
                  const QString &name, QString *problem, const std::atomic_bool *cancel);
// What the operator is told when today's copy could not be made, or was made in the data folder instead.
QString copyFailedText(const QString &folder, const QString &reason);
QString copyMovedText(const QString &folder, const QString &reason, const QString &madeAt);

// The newest copy of the shop's database that passed its check: the one noted when it was kept, else the
// newest safety copy in the copy folders (each was put in place only after its check). Empty when none.
struct GoodCopy {
    QString path;
    QDateTime made;
};
GoodCopy newestGood();
// What the operator is told when the shop's database takes no more writes: the file, the reason, the
// newest copy that passed its check and what to do.
QString damagedText(const QString &path, const QString &reason);
// Shows that text (after the handler that found the damage has ended) and puts it in the main window's
// status bar, whenever writes stop (MdlKorvane::SetWritesStoppedHandler).
void tellWhenWritesStop();

} // namespace SafetyCopy

// Today's copy and its check, on a thread and connections of their own, while the program is used: the
// main window's status bar says that they run. The copy is made by the folder rules of SafetyCopy::prepare
// (a copy made elsewhere than in the chosen folder, or not at all, is logged and told); a copy that passes
// its check replaces the older copy of its name; one that fails is removed (the older copies stay) and,
// since a copy of every page that fails means the shop's file fails, every write to the database stops and
// the operator is told. Ended early (the program closes, the window goes), the copy or its check stops and
// the copy is not kept.
class SafetyCopyCheck : public QObject
{
    Q_OBJECT
  public:
    enum class Outcome { Kept, Damaged, NotChecked, NotMade };
    // Makes today's copy of the shop's database, then checks it; the copy starts StartAfterMs later.
    SafetyCopyCheck(const QDate &day, QObject *parent);
    static constexpr int StartAfterMs = 1000;
    // How long the copy waits at most for the counter's pages to be read (CounterPages) before it starts.
    static constexpr int CounterPagesWaitMs = 20000;
    ~SafetyCopyCheck() override;
    bool running() const { return !handled; }
    // The copy started last and not yet handled, or nullptr.
    static SafetyCopyCheck *current();
    // How long the copy itself took and how long its check took (ms; -1 when not done), for the bench.
    double copyMs() const { return copyTook; }
    double checkMs() const { return checkTook; }

  signals:
    // The outcome is handled (the copy kept or removed, writes stopped, the operator told) when this comes.
    void finished(SafetyCopyCheck::Outcome outcome);

  private:
    void handle();
    void stopEarly();
    SafetyCopy::Pending pending;
    QString folder;  // the folder chosen for the copy
    QString problem; // why the copy went elsewhere than into folder, or was not made
    bool made = false;
    bool kept = false;   // the copy passed its check and was put in place (on the thread)
    QString keepFailure; // why a copy that passed could not be put in place
    std::atomic_bool cancel{false};
    QThread *thread = nullptr;
    int result = 0;
    QString findings;
    bool fileDamaged = false; // the shop's file failed its own check too (after the copy failed its)
    double copyTook = -1, checkTook = -1;
    bool handled = false;
};
