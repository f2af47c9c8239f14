#pragma once
#include "namecorrectionform.h"

// Corrects a buyer's name in the buyer list and in every sale and return line.
class FrmBuyerNameCorrection : public NameCorrectionForm, public SingleInstance<FrmBuyerNameCorrection>
{
    Q_OBJECT
  public:
    explicit FrmBuyerNameCorrection(QWidget *parent = nullptr);
};
