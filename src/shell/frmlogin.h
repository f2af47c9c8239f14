#pragma once
#include "earlierlogin.h"

// The oldest sign-in window: no border, empty boxes, and the large picture signs in.
class frmLogin : public EarlierLogin, public SingleInstance<frmLogin>
{
    Q_OBJECT
  public:
    explicit frmLogin(QWidget *parent = nullptr);
};
