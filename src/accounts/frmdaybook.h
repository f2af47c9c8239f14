#pragma once
#include "platform/ui/formbase.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

class DataCombo;
class FlexGrid;
class MaskedBox;

// The shop's cash and bank book: every expense, receipt and payment that is not a bill is typed here as
// a voucher (payment "Dr" or receipt "Cr") against an account head, a buyer or a supplier, in cash or
// through a bank; it is stored only under a name of the list in use (Enter on a typed beginning takes the
// name it begins, a text that begins none is refused). The vouchers of the day stand in the grid; a click
// loads one for correction (F6 then makes the save an update), a double click deletes it.
class FrmDayBook : public FormBase, public SingleInstance<FrmDayBook>
{
    Q_OBJECT
  public:
    explicit FrmDayBook(QWidget *parent = nullptr);

    MaskedBox *text2;
    QLineEdit *TxtDoc_no;
    QListWidget *List1;
    QListWidget *LstCashBank;
    DataCombo *dcHead;
    QComboBox *LstBank;
    QLineEdit *TxtChqNo;
    MaskedBox *TxtChqDt;
    QLineEdit *TxtAmount;
    QLineEdit *TxtRemark;
    QPushButton *Command8;
    FlexGrid *VsFlex;
    QLabel *SkinNote;

    QString headCategory() const { return HeadCategory; }
    QString editFlag() const { return EditFlag; }

  protected:
    void Form_Load() override;

  private:
    void Command8_Click();
    void LstCashBank_LostFocus();
    void List1_LostFocus();
    void dcHead_KeyPress();
    QString listNames() const;
    void GridRefresh();
    void ClearFields();
    void BankListRefresh();
    void useNameList(const QString &category);
    void VsFlex_Click(int row);
    void VsFlex_DblClick(int row);
    QString pickedEntry(int row) const;
    static QString listChoice(const QListWidget *list);
    static void choose(QListWidget *list, const QString &text);

    QString HeadCategory;
    QString EditFlag;
};
