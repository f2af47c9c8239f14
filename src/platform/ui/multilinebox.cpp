/*
 * Holds a plain-text editor to a character limit by measuring typed and pasted text against the
 * room left before it goes in.
 */
#include "multilinebox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

MultiLineBox::MultiLineBox(int maxLength, QWidget *parent) : QPlainTextEdit(parent), limit(maxLength)
{
    setTabChangesFocus(true);
}

int MultiLineBox::room() const
{
    // The selection counts as free because new text replaces it: limit 10, length 10, 3 selected
    // gives 3.
    return limit - toPlainText().size() + textCursor().selectedText().size();
}

void MultiLineBox::keyPressEvent(QKeyEvent *e)
{
    const QString typed = e->text();
    // Deleting and cursor keys don't count as inserts, so they still work in a full box.
    const bool inserts = !typed.isEmpty() &&
                         (typed.at(0).isPrint() || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter);
    if (inserts && room() < typed.size()) return;
    QPlainTextEdit::keyPressEvent(e);
}

void MultiLineBox::insertFromMimeData(const QMimeData *source)
{
    const int free = room();
    if (free <= 0 || !source->hasText()) return;
    textCursor().insertText(source->text().left(free));
}
