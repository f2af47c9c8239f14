#pragma once
#include <QString>

// The states and union territories as the GST return workbooks name a place of supply: the two-digit
// state code, a dash and the name ("27-Maharashtra"). A GST number starts with its state's code.
namespace GstStates
{

// "27-Maharashtra" for a GST number starting "27"; empty when the number is too short or its first
// two characters are no state code.
QString placeOfSupply(const QString &gstin);

// Where the shop supplies from, as the returns want it: its territory when the owner has one, else the
// state of its GST number.
QString shopPlaceOfSupply(const QString &territory, const QString &gstin);

} // namespace GstStates
