#include "tickerrow.h"

QString TickerRow::tick(const QString &text)
{
    ++pos;
    QString shown = text.left(pos);
    if (shown.size() > 135) shown = shown.right(133);
    if (pos >= text.size()) {
        shown.clear();
        pos = 0;
    }
    return shown;
}
