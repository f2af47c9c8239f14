#pragma once
#include "platform/ui/formbase.h"

class DataList;
class MaskedBox;
class QLineEdit;
class QPushButton;
class RecordCursor;

// "Medicane Issue to Store": records what the godown hands over to the shop counter, one medicine and
// quantity per record, so the shop stock list can add it to the counter's stock. More saves the issue
// being typed and starts the next one on the same date.
class frmstoreis : public FormBase, public SingleInstance<frmstoreis>
{
    Q_OBJECT
  public:
    explicit frmstoreis(QWidget *parent = nullptr);

    MaskedBox *txtdoc_dt;
    DataList *DC3ITEM;
    QLineEdit *txtqty;
    QPushButton *cmdmore;
    QPushButton *cmdadd, *cmdclose, *cmdsave, *cmdcan;
    QPushButton *cmddel, *cmdprev, *cmdnext, *cmdedit;
    RecordCursor *Adodc1;

    // The two states: the boxes on or off, the buttons of editing or of browsing.
    void StoreIsFieldsOn();
    void StoreIsFieldsOff();
    void StoreIsEditButtons();
    void StoreIsBrowseButtons();

    void cmdadd_Click();
    void cmdedit_Click();
    void cmdsave_Click();
    void cmdcan_Click();
    void cmddel_Click();
    void cmdnext_Click();
    void cmdprev_Click();
    void cmdclose_Click();
    void cmdmore_Click();
    bool txtdoc_dt_Validate();
    bool DC3ITEM_Validate();
    bool txtqty_Validate();

  protected:
    void Form_Load() override;
    void Form_Unload() override;

  private:
    // Edit and Delete only for the administrator.
    void withholdUnlessAdmin();
    void standOnLast();
    QString keptDate;
};
