#pragma once
#include "platform/ui/formbase.h"

#include <QString>

class FlexGrid;
class QComboBox;
class QLineEdit;
class QPushButton;
class RecordCursor;

// The earlier medicine master: one medicine at a time with its rates, stock levels, salt and tax, a row
// of buttons to add, change, delete and step through the medicines, a grid of them all and a search by
// name. Only the administrator may delete a medicine.
class frmitem : public FormBase, public SingleInstance<frmitem>
{
    Q_OBJECT
  public:
    explicit frmitem(QWidget *parent = nullptr);

    // The eight boxes unlocked or locked; the buttons of the edit and the browse state.
    void ItemFieldsOn();
    void ItemFieldsOff();
    void ItemEditButtons();
    void ItemBrowseButtons();

    // The search screen's OK: narrows the medicines to those of this name. False when there is none.
    bool ShowOnly(const QString &name);

    QLineEdit *txtitem_nm, *txtmin_stk, *txtpack, *txtp_rate, *txts_rate, *Text1, *txtmrp, *txtope_bal,
        *TXTRe_order;
    QComboBox *Combo1;
    FlexGrid *DG1;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command10, *Command7,
        *Command8, *Command9, *cmdmaster;
    RecordCursor *Adodc1;
    // "Y" from Edit until the next other button.
    QString EditFlag;

  protected:
    void Form_Load() override;
    void Form_Unload() override;

  private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command9_Click();
    void Command10_Click();
    // The name check; false (after its message, the focus back in the name box) when the name may not stand.
    bool txtitem_nm_Validate();
    void disableDeleteUnlessAdmin();
    void standOnLast();
    void message(const QString &text, int icon = 0);
    bool trapped(const std::function<void()> &body);
    QList<QLineEdit *> switchedBoxes() const;
    // The name of the medicine being edited, as it was when Edit was pressed.
    QString editedName;
};
