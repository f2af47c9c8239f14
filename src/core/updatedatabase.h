#pragma once
#include <QString>
#include <vector>

// Brings a database file up to the schema the screens expect and repairs a few kinds of stored data.
// Runs at every sign-in and from the Tool menu; every step may fail (a column already there) without
// stopping the others, the whole run is one transaction, and it ends with "Update database has been done.".
struct UpgradeStep {
    int number;       // position in the upgrade's fixed order
    QString sql;      // empty for a step that SQLite does not need (a column type change)
    QString addCounter; // "table.column": add a counter column by rebuilding the table
};

const std::vector<UpgradeStep> &UpgradeSteps();
void UpdateDatabase();
// The same without the closing message (the message is the caller's business in tests and tools).
void RunUpgradeSteps();
