#pragma once
#include <QString>

// One row of running text on the earlier dashboard: at each tick one more character of the text is
// written in from the left; once more than 135 are written the row keeps only the newest 133, so the
// text runs leftwards; on the tick that would show the last character the row empties and starts again.
class TickerRow
{
  public:
    // Moves on one tick over `text` and returns what the row shows now.
    QString tick(const QString &text);
    int position() const { return pos; }

  private:
    int pos = 0;
};
