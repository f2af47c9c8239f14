#pragma once
#include "namecorrectionform.h"

// Corrects a medicine's name in the medicine list and in every sale, return and purchase line.
class frmptycor : public NameCorrectionForm, public SingleInstance<frmptycor>
{
    Q_OBJECT
  public:
    explicit frmptycor(QWidget *parent = nullptr);
};
