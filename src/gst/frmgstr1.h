#pragma once
#include "gstr1screen.h"
#include "platform/ui/formbase.h"

// GSTR-1, business to business: the period's bill lines to buyers with a GST number, for the return.
class FrmGSTR1 : public Gstr1Screen, public SingleInstance<FrmGSTR1>
{
    Q_OBJECT
  public:
    explicit FrmGSTR1(QWidget *parent = nullptr)
        : Gstr1Screen(QStringLiteral("FrmGSTR1"), QStringLiteral("GSTR 1"), Gstr1Export::Sheet::B2B, false,
                      parent)
    {
    }
};
