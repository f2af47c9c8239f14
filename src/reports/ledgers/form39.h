#pragma once
#include "detailstatement.h"

// "Purchases Statement": the purchase and purchase-return lines of a period, line by line, narrowed by
// bill number, medicine and supplier; for one bill it adds the bill's discount, tax and net amount.
class Form39 : public DetailStatement, public SingleInstance<Form39>
{
    Q_OBJECT
  public:
    explicit Form39(QWidget *parent = nullptr)
        : DetailStatement(Book::Purchase, QStringLiteral("Form39"), QStringLiteral("Purchases Statement"),
                          parent)
    {
    }
};
