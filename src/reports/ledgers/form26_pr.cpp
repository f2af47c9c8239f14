#include "form26_pr.h"

form26_pr::form26_pr(QWidget *parent)
    : LedgerScreen(Config{QStringLiteral("form26_pr"), QStringLiteral("Party Ledger Detailed"),
                          QStringLiteral("Enter Party Description"),
                          QStringLiteral("SELECT emp_id FROM party ORDER BY emp_id")},
                   parent)
{
}
