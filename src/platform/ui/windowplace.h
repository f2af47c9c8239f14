#pragma once
#include <QMargins>
#include <QRect>

class QWidget;

// Where a window of the program opens: centred on its owner's work area (a main window's central part)
// when the owner is shown, else on the screen's available room, and inside it in any case.
namespace WindowPlace
{
// The room of the screen the window opens on: its owner's screen, else its own.
QRect screenRoom(QWidget *window, QWidget *owner);
// The window's frame: as the platform knows it, else as a window manager usually draws it (a window not
// yet shown has no frame yet on most platforms).
QMargins frameOf(QWidget *window);
// Moves the top-level `window`, at its present size, so that its frame is centred on `owner` (none, or one
// not shown: on the screen), inside the owner's work area where it fits, on the screen in any case.
void centre(QWidget *window, QWidget *owner);
} // namespace WindowPlace
