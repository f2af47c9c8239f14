#include "frmbuyernamecorrection.h"

FrmBuyerNameCorrection::FrmBuyerNameCorrection(QWidget *parent)
    : NameCorrectionForm({"FrmBuyerNameCorrection",
                          "Buyer Name Correction",
                          "Buyer Name",
                          "New Buyer Name",
                          {"masemp", "sale", "saleret"},
                          "emp_id",
                          R"(SELECT emp_id FROM masemp ORDER BY emp_id)"},
                         parent)
{
}
