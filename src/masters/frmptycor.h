#pragma once
#include "namecorrectionform.h"

// Corrects a medicine's name in the medicine list and in every line, demand and issue that names it.
class frmptycor : public NameCorrectionForm, public SingleInstance<frmptycor>
{
    Q_OBJECT
  public:
    explicit frmptycor(QWidget *parent = nullptr);
};
