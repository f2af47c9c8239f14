#include "form37.h"

Form37::Form37(QWidget *parent)
    : LedgerScreen(Config{QStringLiteral("Form37"), QStringLiteral("Buyer Ledger Detailed"),
                          QStringLiteral("Enter Buyer Description"),
                          QStringLiteral("SELECT emp_id FROM masemp ORDER BY emp_id")},
                   parent)
{
}

PartyLedger::Book Form37::book() const
{
    return PartyLedger::buyer(caption() == QLatin1String("Buyer Ledger (Whole Sale)"));
}
