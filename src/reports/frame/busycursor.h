#pragma once
#include <QApplication>

// The waiting cursor while a report works through thousands of medicines, so the owner sees that
// the program is busy instead of a window that does not answer.
class BusyCursor
{
  public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};
