/*
 * Holds a text box to a length by filtering its key presses instead of setting maxLength, which
 * would cut longer text set by the program. The filter is a child of the box and is deleted with
 * it. The limit is also stored as a property on the box, where limitOf reads it back.
 */
#include "boxtext.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QVariant>

namespace BoxText
{
namespace
{
const char *const Limit = "korvaneColumnLength";

// Refuses typing or pasting beyond the column's size; what the program sets is shown whole.
class ColumnLength : public QObject
{
  public:
    ColumnLength(int length, QLineEdit *box) : QObject(box), length(length), box(box) {}

  protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto *k = static_cast<QKeyEvent *>(e);
        // Selected text will be replaced, so it counts as room: limit 10 with 8 letters, 3 of them
        // selected, leaves 5. Text already past the limit can make this negative, which refuses
        // typing.
        const int room = length - int(box->text().size()) + int(box->selectedText().size());
        if (k->matches(QKeySequence::Paste)) {
            const QString pasted = QApplication::clipboard()->text().remove('\n').remove('\r');
            if (pasted.size() > room) {
                if (room > 0) box->insert(pasted.left(room));
                return true;
            }
            return false;
        }
        const QString typed = k->text();
        // Keys such as Backspace and the arrows carry no printable text and pass, so overlong text
        // can still be shortened.
        if (typed.isEmpty() || !typed.at(0).isPrint() || (k->modifiers() & Qt::ControlModifier)) return false;
        return room < typed.size();
    }

  private:
    int length;
    QLineEdit *box;
};
} // namespace

void limit(QLineEdit *box, int length, QWidget *keysFrom)
{
    box->setProperty(Limit, length);
    auto *filter = new ColumnLength(length, box);
    box->installEventFilter(filter);
    if (keysFrom) keysFrom->installEventFilter(filter);
}

int limitOf(const QLineEdit *box)
{
    const QVariant v = box->property(Limit);
    return v.isValid() ? v.toInt() : box->maxLength();
}

} // namespace BoxText
