#pragma once
#include "earlierlogin.h"

// An earlier sign-in window that makes a copy of the database for the day when the setup asks for
// one (Backup on Start) and comes prefilled with the first account.
class frmLogin_VX : public EarlierLogin, public SingleInstance<frmLogin_VX>
{
    Q_OBJECT
  public:
    explicit frmLogin_VX(QWidget *parent = nullptr);
};
