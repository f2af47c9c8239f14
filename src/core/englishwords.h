#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

// Amounts in English words on the international scale (thousand, million, billion, trillion), as the
// wholesale bills print them: "one million, two hundred thirty four thousand, five hundred sixty
// seven". No hyphens and no "and" inside a number; the word list's own spellings ("eightteen") stay.
namespace EnglishWords
{
QString WordsOfUnit(int n);          // 1..19; empty otherwise
QString WordsOfTens(int n);          // 0..99
QString WordsOfHundreds(int n);      // 0..999
QString WordsOfNumber(qint64 n);     // a whole amount; empty for 0 and below
QString WordsOfMoney(double amount); // "one dollar and zero cents"
// The leading number of a typed amount, rounded to whole units (a half to the even one); nothing when
// it lies outside the range the amount type holds (about 922 trillion either way).
std::optional<qint64> wholeAmount(const QString &text);
// The words of a typed amount; nothing when it lies outside that range.
std::optional<QString> AmountInEnglishWords(const QString &text);
} // namespace EnglishWords
