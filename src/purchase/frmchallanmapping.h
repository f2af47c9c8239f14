#pragma once
#include "platform/ui/formbase.h"

class DataList;
class FlexGrid;
class MaskedBox;
class QAction;
class QLineEdit;
class QMenu;
class QPushButton;

// Maps a supplier's delivery challans onto the supplier's bill: the operator picks the period and the
// supplier, types the bill's date and number, ticks the challans the bill covers and saves.
class frmChallanMapping : public FormBase, public SingleInstance<frmChallanMapping>
{
    Q_OBJECT
  public:
    explicit frmChallanMapping(QWidget *parent = nullptr);
    static void registerScreen();

    MaskedBox *TxtDtFrom, *TxtDtTo, *TxtDoc_dt;
    DataList *Dc1Party;
    QLineEdit *TxtDoc_no;
    FlexGrid *VsGrid;
    QPushButton *cmdok, *Cmdcancel;
    QMenu *mnuoption;
    QAction *MnuMa, *Mnuua;

    enum { ColMark = 0, ColChNo = 1, ColChDate = 2 };

  protected:
    void Form_Load() override;

  private:
    void ChallanRefresh();
    void cmdok_Click();
    void MnuMa_Click();
    void Mnuua_Click();
};
