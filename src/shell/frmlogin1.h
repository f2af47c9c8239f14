#pragma once
#include "earlierlogin.h"

// An earlier sign-in window titled "Korvane": the user name shows as asterisks, and signing in here
// makes the dashboards show the program as Korvane 1.1.
class frmLogin1 : public EarlierLogin, public SingleInstance<frmLogin1>
{
    Q_OBJECT
  public:
    explicit frmLogin1(QWidget *parent = nullptr);
};
