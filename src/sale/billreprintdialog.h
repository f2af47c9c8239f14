#pragma once
#include "platform/ui/formbase.h"

#include <QDate>
#include <QString>

#include <initializer_list>

class QLabel;
class QLineEdit;
class QPushButton;
class MaskedBox;
class Report;
class ReportSection;
namespace RetailBillPrint
{
struct BillLines;
}

// What the two "Print Bill" dialogs share: the bill number and date boxes with OK and Cancel, the
// keys (F5 anywhere, Enter from the number to the date, Enter in the date box prints), the refill of
// repled with the bill named by the two boxes and the "no records" box when it has no line, and the
// parts of the layouts both fill the same way. Each dialog prints the refilled bill in its own way.
class BillReprintDialog : public FormBase
{
    Q_OBJECT
  public:
    QLabel *Label1;
    QLineEdit *Text1;
    QLabel *Label2;
    MaskedBox *MaskEdBox2;
    QPushButton *Command1;
    QPushButton *Command2;

    void Command1_Click();
    void Command2_Click();

  protected:
    // `f5Modifiers`: the shift states under which F5 prints.
    BillReprintDialog(QWidget *parent, const QString &objectName,
                      std::initializer_list<Qt::KeyboardModifiers> f5Modifiers);

    // Prints the bill numbered `docNo` of `billDate`, whose lines are in `bill` (never empty).
    virtual void printBill(const QString &docNo, const QDate &billDate,
                           const RetailBillPrint::BillLines &bill) = 0;

    // Binds the line fields of the bill layout without GST (batch, rate, amount, quantity, name, pack,
    // expiry, MRP) in its detail section.
    static void bindLinesWithoutGst(ReportSection &detail);
    // The footer values every retail bill print of these dialogs sets: total, line count, checked by,
    // words, discount and the net in whole rupees; then the terms lines.
    static void fillFooter(Report &report, const RetailBillPrint::BillLines &bill, bool keepTermsWhenMissing);
    // Previews the GST bill, or with PRBNP prints it straight in the copies the setup asks for, each
    // copy a print of its own as the counter's printer has always had them.
    static void previewOrPrintCopies(Report &report);

  private:
    void printTypedBill();
};
