#pragma once
#include "platform/ui/formbase.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// Imports a supplier's bill from the workbook the supplier mails: pick the file, pick the sheet
// (the first when none is picked) and import; the labels count the lines and what the masters gained.
class FrmBillImport : public FormBase, public SingleInstance<FrmBillImport>
{
    Q_OBJECT
  public:
    explicit FrmBillImport(QWidget *parent = nullptr);
    static void registerScreen();

    QGroupBox *FrameImport;
    QLineEdit *XLSTXT;
    QPushButton *CMDFILE, *cmdRefresh;
    QListWidget *List1;
    QLabel *LblCount, *LblItemCreated, *LblCompanyCreated;

  private:
    void CMDFILE_Click();
    void LoadSheetList();
    void cmdRefresh_Click();
};
