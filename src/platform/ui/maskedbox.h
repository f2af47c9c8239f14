#pragma once
#include <QLineEdit>

// A box for dates and expiry months typed over a pattern: "##/##/####" shows "__/__/____" until the
// operator types the digits over the placeholders, the slashes standing still. '#' and '9' take a digit,
// 'A'/'a' a letter or digit, '?' a letter, '&' any character; every other character of the mask is a
// literal. The prompt character is '_'.
//
// text() is what the box shows, literals and unfilled placeholders included ("12/0_/____"), as the
// screens compare and hand it on; clipText() holds only the characters typed ("120"). A box showing
// nothing but its placeholders is blank. Without a mask the box is a plain text box.
//
// text()/setText() hide QLineEdit's own: call them through a MaskedBox pointer.
class MaskedBox : public QLineEdit
{
    Q_OBJECT
  public:
    explicit MaskedBox(QWidget *parent = nullptr);
    explicit MaskedBox(const QString &mask, QWidget *parent = nullptr);

    void setMask(const QString &mask);
    QString mask() const { return vbMask; }
    QChar promptChar() const { return prompt; }

    // Shown text with literals and placeholders; the empty mask ("__/__/____") when nothing is typed.
    QString text() const;
    // Takes a text in the shown form ("12/05/2024", "__/____", "05/20__") or the typed characters alone
    // ("12052024"); an empty text blanks the box. Any other text (a character a slot refuses, a literal
    // out of place) throws std::invalid_argument and leaves the box as it was.
    void setText(const QString &text);
    // Only the typed characters, without literals and placeholders.
    QString clipText() const;
    // Nothing typed: the box shows only its placeholders (or, without a mask, nothing).
    bool isBlank() const { return clipText().isEmpty(); }
    // The empty form of the mask ("__/__/____").
    QString emptyText() const;
    void clear() { setText(QString()); }

    // Whether a shown text is a mask's empty form or empty (for texts that were copied out of a box).
    static bool isBlankText(const QString &text, QChar prompt = QLatin1Char('_'));
    // The first placeholder still unfilled, where typing goes on; the first slot when the box is full.
    int firstFreePosition() const;

  protected:
    // However the focus comes in (Enter, Tab, a screen's own move), the cursor stands at the first free
    // placeholder, so what the operator types lands in the box instead of after its blanks.
    void focusInEvent(QFocusEvent *e) override;

  private:
    static QString toQtMask(const QString &vbMask, QChar prompt);
    static bool isSlot(QChar maskChar);
    static bool slotTakes(QChar maskChar, QChar c);
    // The mask character of each shown position; a null character for a literal.
    QString slotKinds() const;
    QString vbMask;
    QChar prompt = QLatin1Char('_');
};
