#include "form26.h"

Form26::Form26(QWidget *parent)
    : LedgerScreen(Config{QStringLiteral("Form26"), QStringLiteral("Party Ledger Detailed"),
                          QStringLiteral("Enter Party Description"),
                          QStringLiteral("SELECT emp_id FROM party ORDER BY emp_id")},
                   parent)
{
}
