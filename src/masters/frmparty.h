#pragma once
#include "recordmaster.h"

// The suppliers the shop buys from, one at a time: name, code, address, licence, GST number and how
// many days before expiry to be warned. A supplier with purchase or sale lines cannot be deleted.
class FrmParty : public RecordMaster, public SingleInstance<FrmParty>
{
    Q_OBJECT
  public:
    explicit FrmParty(QWidget *parent = nullptr);

    void PartyFieldsOn() { FieldsOn(); }
    void PartyFieldsOff() { FieldsOff(); }
    void PartyEditButtons() { EditButtons(); }
    void PartyBrowseButtons() { BrowseButtons(); }

  protected:
    void save() override;
};
