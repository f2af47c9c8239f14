#pragma once
#include "platform/ui/formbase.h"

#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/multilinebox.h"

// The shop's own details (name, address, licence and GST numbers, the terms lines of the retail bill):
// the owner keeps them here, and the bills print the new details as soon as they are saved.
class FrmCompany : public FormBase, public SingleInstance<FrmCompany>
{
    Q_OBJECT
  public:
    explicit FrmCompany(QWidget *parent = nullptr);

    QLineEdit *txtCompName;
    MultiLineBox *txtAddress;
    QLineEdit *TxtCity, *TxtMobile, *TxtTinNo, *TxtTelno, *Textdrugs_licen, *TextE_mail, *TxtGstNo,
        *TxtSSAINo, *TxtLine1, *TxtLine2, *TxtLine3;
    QPushButton *CmdSave;

  protected:
    void Form_Load() override;

  private:
    void txtCompName_LostFocus();
    void CmdSave_Click();
    void saveShop();
};
