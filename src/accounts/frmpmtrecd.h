#pragma once
#include "platform/ui/formbase.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

class DataList;
class FlexGrid;
class MaskedBox;

// Payments the shop receives: one row per payment (date, payer, amount, remark), the payments of one
// date in the grid, a click loading one for correction (F8 makes the next save an update), F7 deleting
// the line picked in the grid, and a search panel (F6) that finds the payments of a date.
class FrmPmtRecd : public FormBase, public SingleInstance<FrmPmtRecd>
{
    Q_OBJECT
  public:
    explicit FrmPmtRecd(QWidget *parent = nullptr);

    MaskedBox *Txtdt;
    QLineEdit *TxtAutoNo;
    DataList *Dc1Party;
    QLineEdit *TxtAmt;
    QLineEdit *TxtRemark;
    FlexGrid *VsFlex;
    QGroupBox *Frame1;
    QLabel *ErrorMsg;
    QTimer *Timer1;
    QGroupBox *FrameSearch;
    MaskedBox *MaskEdBox2;
    QPushButton *Command4;

    // "Y" while the next save updates the payment whose number stands in TxtAutoNo.
    QString editMode() const { return EditMode; }

  protected:
    void Form_Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void GridSetup();
    void ClearFields();
    void NewEntry();
    void EditEntry();
    void SaveEntry();
    void GridRefresh();
    void ShowSearch();
    void DeleteEntry();
    void Txtdt_Leave();
    void Dc1Party_KeyPress();
    void TxtAmt_Leave();
    void VsFlex_Click(int row);
    void Search();
    void HideSearch();
    // Runs a step; a failure goes into the error log and before the operator.
    bool trapped(const QString &where, const std::function<void()> &body);
    void moveFocus(QWidget *to);

    QString EditMode;
};
