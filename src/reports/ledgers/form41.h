#pragma once
#include "consolidatedstatement.h"

// The sale statement per medicine: what the counter sold and took back in a period ("Retail Sale
// Statement Consolidate"), or the older wholesale table's sales ("Whole Sale Statement Consolidate").
class Form41 : public ConsolidatedStatement, public SingleInstance<Form41>
{
    Q_OBJECT
  public:
    explicit Form41(QWidget *parent = nullptr)
        : ConsolidatedStatement(Book::Sale, QStringLiteral("Form41"),
                                QStringLiteral("Item Sale Statement Consolidate"), parent)
    {
    }
};
