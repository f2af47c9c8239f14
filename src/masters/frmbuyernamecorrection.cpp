#include "frmbuyernamecorrection.h"

FrmBuyerNameCorrection::FrmBuyerNameCorrection(QWidget *parent)
    : NameCorrectionForm({"FrmBuyerNameCorrection",
                          "Buyer Name Correction",
                          "Buyer Name",
                          "New Buyer Name",
                          {{"masemp", "emp_id"},
                           // Both books of sale lines (counter and wholesale), estimates and returns.
                           {"sale", "emp_id"},
                           {"saleret", "emp_id"},
                           {"WholeSale", "emp_id"},
                           {"payrecd", "emp_id"},
                           {"masparty", "emp_id"},
                           // The day book names a buyer on the vouchers of category "Party" only: a
                           // supplier (category "Vendor") or an account head of the same name is another
                           // account and keeps its vouchers, as the ledgers read them.
                           {"DayBook", "AccountHead", "category = 'Party'"}},
                          "emp_id",
                          R"(SELECT emp_id FROM masemp ORDER BY emp_id)"},
                         parent)
{
}
