#pragma once
#include "platform/ui/formbase.h"

class DataList;
class FlexGrid;
class QLineEdit;

// The list of medicines to order: the counter finds a medicine, types how many to order and saves it;
// the list shows newest first, ticked rows are deleted with F5, the whole list is cleared with F7,
// exported to a spreadsheet with F4 and printed with F6.
class FrmDemandEntry : public FormBase, public SingleInstance<FrmDemandEntry>
{
    Q_OBJECT
  public:
    explicit FrmDemandEntry(QWidget *parent = nullptr);
    // Registers the screen and its printed list under their names.
    static void registerScreen();

    QLineEdit *txtitem_nm, *Text1, *TxtCompany;
    DataList *Dc3Item;
    FlexGrid *VsFlex;

    // Grid columns.
    enum { ColName = 0, ColCompany = 1, ColQty = 2, ColMark = 5, ColCount = 6 };

  protected:
    void Form_Load() override;

  private:
    void LoadItemList();
    void FillDemandGrid();
    void txtitem_nm_Change();
    void Dc3Item_LostFocus();
    void Text1_LostFocus();
    void SaveDemandLine();
    void VsFlex_Click();
    void ExportList();
    void DeleteMarkedLines();
    void PrintList();
    void ClearDemand();

    bool SaltSearchChoice = false;
    bool CompanySearchChoice = false;
};
