/*
 * Turns a mask pattern into a line edit with fixed literals and fillable slots, and converts
 * between the shown text and the typed characters. The raw mask kept by setMask() is the shared
 * state: one walk translates it for Qt, another builds the empty form, a third gives the kind of
 * each position. These walks must agree on what takes up a position, because setText() and
 * firstFreePosition() read their results index by index. A masked setText() checks the whole text
 * before it stores anything.
 */
#include "maskedbox.h"

#include <QFocusEvent>

#include <algorithm>
#include <stdexcept>

MaskedBox::MaskedBox(QWidget *parent) : QLineEdit(parent) {}

MaskedBox::MaskedBox(const QString &mask, QWidget *parent) : QLineEdit(parent)
{
    setMask(mask);
}

bool MaskedBox::isSlot(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('9') || c == QLatin1Char('A') || c == QLatin1Char('a') ||
           c == QLatin1Char('?') || c == QLatin1Char('&') || c == QLatin1Char('C');
}

// "##/##/####" becomes "00/00/0000;_"; the part after the semicolon tells Qt which character to
// show in an unfilled slot.
QString MaskedBox::toQtMask(const QString &vbMask, QChar prompt)
{
    // Every slot is optional: the operator may leave any placeholder unfilled.
    static const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\");
    QString out;
    for (int i = 0; i < vbMask.size(); ++i) {
        const QChar c = vbMask.at(i);
        if (c == QLatin1Char('\\') && i + 1 < vbMask.size()) {
            out += QLatin1Char('\\') + vbMask.at(++i);
        } else if (c == QLatin1Char('#') || c == QLatin1Char('9')) {
            out += QLatin1Char('0');
        } else if (c == QLatin1Char('A') || c == QLatin1Char('a')) {
            out += QLatin1Char('n');
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('a');
        } else if (c == QLatin1Char('&') || c == QLatin1Char('C')) {
            out += QLatin1Char('x');
        } else if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
            out += c;
        } else if (qtSpecial.contains(c)) {
            // A literal that Qt would read as a mask character needs a backslash: in "20##" the
            // fixed 0 would otherwise become one more optional digit.
            out += QLatin1Char('\\') + c;
        } else {
            out += c;
        }
    }
    return out + QLatin1Char(';') + prompt;
}

void MaskedBox::setMask(const QString &mask)
{
    // Stored first, since emptyText() below reads it for the length.
    vbMask = mask;
    if (mask.isEmpty()) {
        setInputMask(QString());
        return;
    }
    setInputMask(toQtMask(mask, prompt));
    setMaxLength(int(emptyText().size()));
}

QString MaskedBox::emptyText() const
{
    QString out;
    for (int i = 0; i < vbMask.size(); ++i) {
        const QChar c = vbMask.at(i);
        // A backslash takes up no position itself; the character after it is a literal even if it
        // looks like a slot.
        if (c == QLatin1Char('\\') && i + 1 < vbMask.size())
            out += vbMask.at(++i);
        else if (isSlot(c))
            out += prompt;
        else if (c != QLatin1Char('>') && c != QLatin1Char('<'))
            out += c;
    }
    return out;
}

// QLineEdit::text() drops unfilled placeholders, so "12/0_/____" would come back as "12/0/" and
// lose its positions.
QString MaskedBox::text() const
{
    if (vbMask.isEmpty()) return QLineEdit::text();
    // The shown text, except that a password echo never applies here.
    return displayText();
}

bool MaskedBox::slotTakes(QChar maskChar, QChar c)
{
    if (maskChar == QLatin1Char('#') || maskChar == QLatin1Char('9')) return c.isDigit();
    if (maskChar == QLatin1Char('A') || maskChar == QLatin1Char('a')) return c.isLetterOrNumber();
    if (maskChar == QLatin1Char('?')) return c.isLetter();
    return c.isPrint();
}

QString MaskedBox::slotKinds() const
{
    // Same length as emptyText(): "##/##" gives '#', '#', null, '#', '#'. A change to one walk
    // must be made in the other.
    QString out;
    for (int i = 0; i < vbMask.size(); ++i) {
        const QChar c = vbMask.at(i);
        if (c == QLatin1Char('\\') && i + 1 < vbMask.size()) {
            out += QChar(0);
            ++i;
        } else if (isSlot(c)) {
            out += c;
        } else if (c != QLatin1Char('>') && c != QLatin1Char('<')) {
            out += QChar(0);
        }
    }
    return out;
}

void MaskedBox::setText(const QString &text)
{
    if (vbMask.isEmpty() || text.isEmpty()) {
        QLineEdit::setText(text);
        return;
    }
    const QString empty = emptyText();
    const QString kinds = slotKinds();
    // The shown form: literals at their places, each slot its character or the placeholder.
    bool fits = text.size() == empty.size();
    for (int i = 0; fits && i < empty.size(); ++i)
        fits = kinds.at(i).isNull() ? text.at(i) == empty.at(i)
                                    : (text.at(i) == prompt || slotTakes(kinds.at(i), text.at(i)));
    // Or the typed characters alone, as clipText() gives them.
    if (!fits) {
        // With mask "##/####" the text "0520" is too short for the shown form; its four digits fit
        // the six slots and are laid from the left as "05/20__".
        const QString onlySlots = QString(kinds).remove(QChar(0));
        fits = text.size() <= onlySlots.size();
        for (int i = 0; fits && i < text.size(); ++i)
            fits = slotTakes(onlySlots.at(i), text.at(i));
        if (fits) {
            QString laid = empty;
            for (int i = 0, t = 0; i < laid.size() && t < text.size(); ++i)
                if (!kinds.at(i).isNull()) laid[i] = text.at(t++);
            QLineEdit::setText(laid);
            return;
        }
    }
    // Reached before any write, so the box still holds its former text.
    if (!fits) throw std::invalid_argument("Invalid property value");
    QLineEdit::setText(text);
}

QString MaskedBox::clipText() const
{
    if (vbMask.isEmpty()) return QLineEdit::text();
    const QString empty = emptyText();
    const QString shown = displayText();
    QString out;
    // Gaps close up: "1_/2_" gives "12", so only text() keeps the place of each character.
    for (int i = 0; i < empty.size() && i < shown.size(); ++i)
        if (empty.at(i) == prompt && shown.at(i) != prompt) out += shown.at(i);
    return out;
}

bool MaskedBox::isBlankText(const QString &text, QChar prompt)
{
    // Punctuation and the prompt count as blank, so "__/__/____" passes and "0_/__/____" does not.
    for (QChar c : text)
        if (c.isLetterOrNumber() && c != prompt) return false;
    return true;
}

int MaskedBox::firstFreePosition() const
{
    const QString kinds = slotKinds();
    const QString shown = displayText();
    int firstSlot = -1;
    for (int i = 0; i < kinds.size() && i < shown.size(); ++i) {
        if (kinds.at(i).isNull()) continue;
        if (firstSlot < 0) firstSlot = i;
        if (shown.at(i) == prompt) return i;
    }
    // A full "(##)" gives 1, past the bracket; a mask without slots, or no mask, gives 0.
    return std::max(firstSlot, 0);
}

void MaskedBox::focusInEvent(QFocusEvent *e)
{
    // The base class runs first because it may select the text or move the cursor on Tab, which
    // would undo the placement below.
    QLineEdit::focusInEvent(e);
    // A click places the cursor itself; coming back from another window or a popup keeps it where it was.
    const auto reason = e->reason();
    if (vbMask.isEmpty() || reason == Qt::MouseFocusReason || reason == Qt::ActiveWindowFocusReason ||
        reason == Qt::PopupFocusReason)
        return;
    deselect();
    setCursorPosition(firstFreePosition());
}
