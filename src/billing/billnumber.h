#pragma once
#include "core/sql.h"

#include <QString>

// A bill's number as the shop means it: the text without the blanks an operator may type before or after
// it, so "G-2 " keyed on a purchase screen and G-2 in the supplier's workbook are one bill. Every store
// writes the number so. A bill is found by its number as given or so: a bill stored by an earlier build
// may still hold the blank, and a screen's box may still show it.
namespace BillNumber
{
// The number as it is stored.
QString stored(const QString &typed);
// "column IN (:placeholder, :placeholderStored)": the number bound at the placeholder as given or as
// stored. Indexed like "column = :placeholder".
QString sqlMatches(const QString &column, const QString &placeholder);
// The two values sqlMatches() binds.
Sql::Binds binds(const QString &placeholder, const QString &docNo);
} // namespace BillNumber
