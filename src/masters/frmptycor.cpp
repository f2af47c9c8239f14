#include "frmptycor.h"

frmptycor::frmptycor(QWidget *parent)
    : NameCorrectionForm({"frmptycor",
                          "Medicane Name Coorection",
                          "Medicane Name",
                          "Medicane Name",
                          {"item", "sale", "saleret", "purch", "purchret"},
                          "item_nm",
                          R"(SELECT item_nm FROM item ORDER BY item_nm)"},
                         parent)
{
}
