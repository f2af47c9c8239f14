#pragma once
#include "platform/ui/formbase.h"

class QPushButton;

// A check that the GSTR-1 workbook can be written here: its template with three test values in the
// summary row, saved as GSTR1a.xlsx in the data folder's GSTR folder.
class FrmExcel : public FormBase, public SingleInstance<FrmExcel>
{
    Q_OBJECT
  public:
    explicit FrmExcel(QWidget *parent = nullptr);

    QPushButton *Command1;

    void Command1_Click();
    static QString path();
};
