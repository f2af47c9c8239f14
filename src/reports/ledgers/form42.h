#pragma once
#include "consolidatedstatement.h"

// The purchase statement per medicine: what was bought from suppliers and returned to them in a period.
class Form42 : public ConsolidatedStatement, public SingleInstance<Form42>
{
    Q_OBJECT
  public:
    explicit Form42(QWidget *parent = nullptr)
        : ConsolidatedStatement(Book::Purchase, QStringLiteral("Form42"),
                                QStringLiteral("Item Purchases Statement Consolidate"), parent)
    {
    }
};
