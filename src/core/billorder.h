#pragma once
#include <QString>

// The order of bills that every register, list, statement and the kept tax of each bill share.
namespace BillOrder
{

// Bills in the order of their numbers, as terms of an ORDER BY: numbers by their value (9 before 10); equal
// values ("12", "12A") and numbers that hold no digits (which count as 0) then by their text. A day's bills
// come in this order on the registers, the lists and the statements.
QString byNumber(const QString &column = QStringLiteral("doc_no"));

} // namespace BillOrder
