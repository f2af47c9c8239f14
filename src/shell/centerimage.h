#pragma once
#include <QPoint>
#include <QSize>

class QWidget;

// Places a picture so that its centre lies on the centre of a window (the earlier dashboard's title
// picture on the main window). Each half is the difference of the sizes halved toward zero: a difference
// of 101 gives 50, of -101 gives -50; a picture larger than the window gets a negative position.
QPoint CenterImage(const QSize &window, const QSize &picture);
// Moves `picture` there, measured on the window's outer size; the picture keeps its size.
void CenterImage(QWidget *window, QWidget *picture);
