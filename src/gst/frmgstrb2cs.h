#pragma once
#include "gstr1screen.h"
#include "platform/ui/formbase.h"

// GSTR-1, business to consumer (small): the period's bill lines to buyers without a GST number.
class FrmGstrB2CS : public Gstr1Screen, public SingleInstance<FrmGstrB2CS>
{
    Q_OBJECT
  public:
    explicit FrmGstrB2CS(QWidget *parent = nullptr)
        : Gstr1Screen(QStringLiteral("FrmGstrB2CS"), QStringLiteral("GSTR 1 (B2CS)"),
                      Gstr1Export::Sheet::B2CS, true, parent)
    {
    }
};
