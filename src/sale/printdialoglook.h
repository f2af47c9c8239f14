#pragma once
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The look the small print dialogs of the counter share: dark grey window, white bold captions and
// light blue buttons with bold captions.
namespace PrintDialogLook
{
void apply(QWidget *dialog, int widthTwips, int heightTwips);
QLabel *caption(const QString &text, QWidget *parent, double points);
QPushButton *button(const QString &text, const QString &objectName, QWidget *parent);
} // namespace PrintDialogLook
