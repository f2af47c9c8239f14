#pragma once
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

// Brings a database file up to the schema the screens expect and repairs a few kinds of stored data.
// Runs at every sign-in and from the Tool menu. Each step runs once: the table UpgradeLog notes every step
// that has run, so a later run does only the steps it has not done yet. A step whose effect is already there
// (the column or table exists) counts as done without a word; any other failure is reported in the closing
// message and logged, and the step is tried again at the next run. The whole run is one transaction.
//
// The file keeps its schema version (PRAGMA user_version): the number of the last step, written once a run
// has every step done. A file at that version (or at a later program's) has run every step, so the run
// skips the steps and their log; the setup rows, the indexes, the passwords and the follow-ups below are
// seen to at every run all the same. A new database (Schema::createNewDatabase) starts at the version.
struct UpgradeStep {
    int number;         // position in the upgrade's fixed order; a new step takes a number above every other
    QString sql;        // empty for a step that SQLite does not need (a column type change)
    QString addCounter; // "table.column": add a counter column by rebuilding the table
    void (*work)() = nullptr; // what no one statement says (the tables a file lacks), run after sql
    QString what;             // the work's name in the closing message
};

// What a run could not do.
struct UpgradeReport {
    struct Failure {
        int step = 0;   // 0: not a numbered step (the setup options, the passwords, the run itself)
        QString what;   // the statement or the part of the run
        QString reason; // SQLite's own words
    };
    QList<Failure> failures;
    bool readOnly = false; // the database refuses writes
    int pending = 0;       // steps not yet run on this file (before the run)
    bool ok() const { return failures.isEmpty() && !(readOnly && pending > 0); }
    // The closing message when something could not be done.
    QString text() const;
};

const std::vector<UpgradeStep> &UpgradeSteps();
// The schema version of a file that has run every step: the last step's number.
int SchemaVersion();
// The version the file keeps; 0 for a file on which no run has yet finished every step.
int StoredSchemaVersion();
// How far a long follow-up has come (done of total, in its own units), told between its pieces. It may
// throw to stop the work: the pieces done stay written and the next run goes on from there.
using UpgradeProgress = std::function<void(qint64 done, qint64 total)>;
// The same for a follow-up of several steps: the step it is at, in the program's own words, shown in the
// follow-up's place while it runs (an empty step shows the follow-up's name).
using UpgradeStepProgress = std::function<void(const QString &step, qint64 done, qint64 total)>;
// What the operator is shown while the follow-ups work: the follow-up's name and how far it has come.
using UpgradeProgressShown = std::function<void(const QString &what, qint64 done, qint64 total)>;

// Runs the upgrade and closes with "Update database has been done.", or with what failed. A follow-up
// that takes a while shows a progress window with what it is doing.
void UpdateDatabase();
// The same without the closing message (the message is the caller's business in tests and tools).
UpgradeReport RunUpgradeSteps(const UpgradeProgressShown &shown = {});
// Work that brings stored data up to date after the steps, added by the parts of the program that keep
// such data (a book's stored bill figures). Every run does it after the steps, the indexes and the
// passwords are committed: the work keeps its own transactions, so a long one can write in pieces, each
// whole, and keep the write-ahead log small. A failure is reported like a step's and the run goes on.
// Adding the same key again replaces its work.
void AddUpgradeFollowUp(const QString &key, const QString &what, std::function<void()> work);
void AddUpgradeFollowUp(const QString &key, const QString &what,
                        std::function<void(const UpgradeProgress &)> work);
void AddUpgradeFollowUpInSteps(const QString &key, const QString &what,
                               std::function<void(const UpgradeStepProgress &)> work);
void RemoveUpgradeFollowUp(const QString &key);
// Notes every step as done and stores the schema version (a new database is made with the complete schema).
void MarkUpgradeStepsDone();
