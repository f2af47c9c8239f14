#pragma once
#include <QString>
#include <vector>

// The shop's option rows (table Setup): one per code, choice "Y" or "N".
struct SetupOption {
    const char *code;
    const char *details;
    const char *choice; // default
};

// The 23 options in the order SetupDefaults inserts them.
const std::vector<SetupOption> &SetupOptions();

// Inserts every missing option row with its default; existing rows keep their choice.
// Throws on the first failure (a missing Setup table), like the upgrade step it belongs to.
void SetupDefaults();
// Copies WSBP, WSBL, MYITEM, GSTRETB and SQRBN into the shared values; reports errors itself.
void SettingRefresh();
// The choice of one code; empty when the row is missing or its choice is null.
QString SetupChoice(const QString &code);
