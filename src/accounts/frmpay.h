#pragma once
#include "paymentrecordscreen.h"

// Payments the shop makes to its suppliers, kept one record at a time.
class frmpay : public PaymentRecordScreen, public SingleInstance<frmpay>
{
    Q_OBJECT
  public:
    explicit frmpay(QWidget *parent = nullptr);
    static PaymentRecordConfig config();
};
