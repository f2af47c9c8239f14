#pragma once
#include "smallmaster.h"

// The account heads of the day book, each in one of the four account groups.
class FrmHead : public SmallMaster, public SingleInstance<FrmHead>
{
    Q_OBJECT
  public:
    explicit FrmHead(QWidget *parent = nullptr);
    static SmallMasterConfig config();
};
