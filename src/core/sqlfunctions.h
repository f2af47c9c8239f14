#pragma once
#include <QSqlDatabase>

// SQL functions the program's statements use, registered on each new connection:
// val(text) as Numbers::val, round(x[, n]) and round2(x) with the program's half-to-even rounding.
namespace SqlFunctions {
void registerOn(QSqlDatabase &db);
}
