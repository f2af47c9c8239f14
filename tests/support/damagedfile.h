#pragma once
#include <QByteArray>
#include <QString>

// A shop's database damaged the way a failing disk or a stray write damages it: a few KiB of random bytes
// in the middle of the file, where the look at the file before it is opened does not read.
namespace DamagedFile
{

// Fills the open database with a shop's rows (thousands of medicines and bill lines with their indexes),
// so that the middle of the file holds table and index pages side by side.
void fillWithAShopsRows();
// Writes 4 KiB of random bytes (always the same ones) over the second half of one page and the first half of
// the next, near the middle of the closed file at path: one page of a table and one of an index, chosen so
// that DatabaseFile::inspect still finds the file sound and only a check of every page finds the damage.
// Returns what was damaged ("page 412 of sale, page 413 of ix_sale_stock"), or "" when no such place exists.
QString damageTheMiddle(const QString &path);
// A digest of the file and of its write-ahead log: equal digests mean nothing was written to either.
QByteArray digest(const QString &path);

} // namespace DamagedFile
