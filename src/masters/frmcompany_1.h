#pragma once
#include "smallmaster.h"

// The manufacturers the medicines are made by, picked in the item master.
class FrmCompany_1 : public SmallMaster, public SingleInstance<FrmCompany_1>
{
    Q_OBJECT
  public:
    explicit FrmCompany_1(QWidget *parent = nullptr);
    static SmallMasterConfig config();
};
