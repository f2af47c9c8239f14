#pragma once
#include "ledgerscreen.h"

// The earlier supplier ledger, kept beside the live one: the same page, with the rows grouped by kind
// (purchases, returns, vouchers) and every voucher of the supplier taken as a payment.
class form26_pr : public LedgerScreen, public SingleInstance<form26_pr>
{
    Q_OBJECT
  public:
    explicit form26_pr(QWidget *parent = nullptr);

  protected:
    PartyLedger::Book book() const override { return PartyLedger::supplierEarlier(); }
};
