#pragma once
#include "recordmaster.h"

// The shop's buyers (patients and customers) one at a time: name, address, contact, drug licence or
// card number, GST number and PAN. The counter adds one from the retail bill with "Add Patient".
class frmemp : public RecordMaster, public SingleInstance<frmemp>
{
    Q_OBJECT
  public:
    explicit frmemp(QWidget *parent = nullptr);

    void EmpFieldsOn() { FieldsOn(); }
    void EmpFieldsOff() { FieldsOff(); }
    void EmpEditButtons() { EditButtons(); }
    void EmpBrowseButtons() { BrowseButtons(); }
    QString duplicateFlag() const { return DuplicateFlag; }

  protected:
    void save() override;

  private:
    void DuplicateBuyerCheck();
    void txtemp_ID_KeyPress();
    void txtemp_ID_Validate();
    void TxtPan_LostFocus();
    QString DuplicateFlag;
};
