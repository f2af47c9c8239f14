#pragma once
#include "paymentrecordscreen.h"

// Payments received against credit sale bills, kept one record at a time: the bill number finds the buyer.
class frmpayrecd : public PaymentRecordScreen, public SingleInstance<frmpayrecd>
{
    Q_OBJECT
  public:
    explicit frmpayrecd(QWidget *parent = nullptr);
    static PaymentRecordConfig config();
};
