#pragma once
#include "detailstatement.h"

// The sale statement, line by line: the counter's sale and return lines of a period ("Retail Sale
// Statement Detail"), or the older wholesale table's ("Whole Sale Statement Detail"), as the menu's
// caption chooses.
class Form34 : public DetailStatement, public SingleInstance<Form34>
{
    Q_OBJECT
  public:
    explicit Form34(QWidget *parent = nullptr)
        : DetailStatement(Book::Sale, QStringLiteral("Form34"), QStringLiteral("Sale Statement"), parent)
    {
    }
};
