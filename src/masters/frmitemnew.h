#pragma once
#include "platform/ui/formbase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class DataCombo;
class FlexGrid;

// The medicine list of the shop: the counter and the owner add a medicine with its packing, rates, GST
// and schedule, correct one picked from the list, or remove one. The purchase screen opens it (F8,
// Ctrl+T) while a bill is keyed, and a medicine saved then goes straight into that bill's item box.
class frmitemNew : public FormBase, public SingleInstance<frmitemNew>
{
    Q_OBJECT
  public:
    explicit frmitemNew(QWidget *parent = nullptr);

    QLineEdit *txtitem_nm, *TxtBarCode, *txtmin_stk, *txtpack, *TxtStrength, *txtp_rate, *txts_rate, *TxtWSR,
        *TxtTaxPer, *txtmrp, *txtope_bal, *TXTRe_order, *TxtHSN, *TxtP1, *TxtP2;
    DataCombo *CmbSalt, *CmbCompany, *CmbClass;
    QComboBox *CmbMyItem, *CmbSch;
    QCheckBox *OptTMYN;
    QPushButton *CMDHelp, *CmdCl;
    QFrame *FrHindiHelp_ItemMaster;
    QLabel *Image1;
    FlexGrid *VsFlex;

    // The name by which the next save or delete removes rows (the picked or last left name).
    QString oldItemName() const { return OldItemName; }

  protected:
    void Form_Load() override;
    void Form_Unload() override;

  private:
    void buildFields();
    void buildKeys();

    void SaveItem();
    void DeleteItem();
    void ClearItem();
    void GridRefresh();
    void DuplicateCheck_0();
    void SaltRefresh();
    void CompanyRefresh();
    void ClassRefresh();

    void txtitem_nm_Change();
    void txtitem_nm_LostFocus();
    void CmbSalt_LostFocus();
    void CmbCompany_LostFocus();
    void TxtMrp_LostFocus();
    void TxtTaxPer_LostFocus();
    void VsFlex_Pick(int row);
    void CMDHelp_Click();

    // Runs a routine in its trap: the error's description in a box titled "Item Master".
    bool trapped(const std::function<void()> &body);
    void saveItem();
    // The medicine the boxes hold: the one picked from the list, else an existing one whose name the
    // name box was left on; empty for a new medicine.
    QString medicineInHand() const;

    QString OldItemName;
    QString PickedItemName;
    bool saving = false;
};
