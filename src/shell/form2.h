#pragma once
#include "platform/ui/formbase.h"

// A one-off data fix: marks with "Y" (in comp_name) every medicine whose name also stands in the XITEM
// list. Running it again changes nothing more.
class Form2 : public FormBase, public SingleInstance<Form2>
{
    Q_OBJECT
  public:
    explicit Form2(QWidget *parent = nullptr);

    void MarkXItems();
};
