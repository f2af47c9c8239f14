#pragma once
#include <QString>

// A stored line shown in a bill screen's boxes (clicked in the lines grid, or the first line of a bill
// taken up) is the line the next save changes: saved with a new quantity, rate or batch it replaces the
// stored one. A save that would put another medicine in its place asks first, No being the answer of a
// stray Enter: No stores the line in the boxes as a new line of the bill and leaves the stored one as
// it was, so no line vanishes from a bill without the operator's word. So does a save that would put
// another batch of the same medicine in its place: the next strip of another batch, when the first ran
// short, is the commonest line at the counter.
// A stored line the operator took up with the Edit key is the line being changed: the save puts the line
// in the boxes in its place, in whatever batch of its medicine. Another medicine still asks, a wrong
// medicine being a slip, but Enter's answer is Yes: the operator asked to change that line.
namespace PickedLine
{
QString questionText(const QString &storedItem, const QString &typedItem);
// Whether the save replaces the stored line of `storedItem` with the line of `typedItem` (letter case
// aside, the same medicine replaces it without a question); false: the line is stored as a new one.
bool replacedBy(const QString &storedItem, const QString &typedItem, const QString &title);
// The same for a line of a medicine and batch: the same medicine and batch (letter case and blanks
// around the batch aside) replace it without a question; another medicine or another batch asks.
bool replacedBy(const QString &storedItem, const QString &storedBatch, const QString &typedItem,
                const QString &typedBatch, const QString &title);
// The same for a line taken up with the Edit key: the same medicine (letter case aside) replaces it
// without a question, whatever its batch; another medicine asks, Yes being Enter's answer.
bool editedReplacedBy(const QString &storedItem, const QString &typedItem, const QString &title);
} // namespace PickedLine
