#pragma once
#include <QList>

class QWidget;

// The order Tab walks a screen's controls in.
namespace TabOrder
{
// The order the controls stand in on the screen: the screen's layout read row by row (a grid's rows top
// to bottom, each left to right; a row or column of controls in its order; a frame's own controls where
// the frame stands). Controls outside the layout keep their place.
void followLayout(QWidget *screen);
// These controls in this order (null ones are passed over).
void chain(const QList<QWidget *> &controls);
} // namespace TabOrder
