#pragma once
#include <QString>

// The bill total in words, grouped the Indian way ("Lak ", "Thousands ", " Hundreed ", " Only."),
// for amounts of up to six digits; longer amounts give the empty text. Reads and rewrites
// MdlKorvane::AmountFigures (cut to its integer part) and writes MdlKorvane::WordsPiece.
void AmountInWords(QString &words);
// The word of the piece in MdlKorvane::WordsPiece; leaves `word` unchanged for a piece not in the table.
void DigitsInWords(QString &word);
// Convenience: the words for an amount, as the bill prints print them (trimmed).
QString AmountInWordsFor(double amount);
