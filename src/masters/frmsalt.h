#pragma once
#include "smallmaster.h"

// The salts (active ingredients) the medicines are searched by; a salt a medicine still names stays.
class FrmSalt : public SmallMaster, public SingleInstance<FrmSalt>
{
    Q_OBJECT
  public:
    explicit FrmSalt(QWidget *parent = nullptr);
    static SmallMasterConfig config();
};
