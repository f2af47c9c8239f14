#pragma once
#include "ledgerscreen.h"

// "Party Ledger Detailed": a supplier's account for a period: every purchase bill with what is payable
// on it, every purchase return and every payment, the balance brought forward and the closing balance
// (what the shop owes the supplier).
class Form26 : public LedgerScreen, public SingleInstance<Form26>
{
    Q_OBJECT
  public:
    explicit Form26(QWidget *parent = nullptr);

  protected:
    PartyLedger::Book book() const override { return PartyLedger::supplier(); }
};
