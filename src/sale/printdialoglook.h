#pragma once
#include <QString>

class MaskedBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The look the small print dialogs of the counter share: dark grey window, white bold captions and
// light blue buttons with bold captions.
namespace PrintDialogLook
{
void apply(QWidget *dialog, int widthTwips, int heightTwips);
QLabel *caption(const QString &text, QWidget *parent, double points);
QPushButton *button(const QString &text, const QString &objectName, QWidget *parent);

// The bill print dialog's controls: bill number and date boxes with their captions, OK and Cancel.
struct BillNoDate {
    QLabel *Label1;
    QLineEdit *Text1;
    QLabel *Label2;
    MaskedBox *MaskEdBox2;
    QPushButton *Command1;
    QPushButton *Command2;
};
// Builds the bill number and date dialog on `dialog` (look, controls and layout).
BillNoDate billNoDate(QWidget *dialog);
} // namespace PrintDialogLook
