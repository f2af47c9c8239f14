#pragma once
#include "ledgerscreen.h"

// The buyer ledger: what one buyer bought, returned and paid in a period, with what the buyer owed
// before it and owes after it. The caption the menu sets chooses the sales: the counter's and the
// wholesale book's lines, or the older wholesale table ("Buyer Ledger (Whole Sale)").
class Form37 : public LedgerScreen, public SingleInstance<Form37>
{
    Q_OBJECT
  public:
    explicit Form37(QWidget *parent = nullptr);

  protected:
    PartyLedger::Book book() const override;
};
