#pragma once
#include "namecorrectionform.h"

// Corrects a buyer's name in the buyer list and in every bill, return, payment and day book voucher of
// the buyer.
class FrmBuyerNameCorrection : public NameCorrectionForm, public SingleInstance<FrmBuyerNameCorrection>
{
    Q_OBJECT
  public:
    explicit FrmBuyerNameCorrection(QWidget *parent = nullptr);
};
