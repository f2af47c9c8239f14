#include "frmptycor.h"

frmptycor::frmptycor(QWidget *parent)
    : NameCorrectionForm({"frmptycor",
                          "Medicane Name Coorection",
                          "Medicane Name",
                          "Medicane Name",
                          {{"item", "item_nm"},
                           {"sale", "item_nm"},
                           {"saleret", "item_nm"},
                           {"purch", "item_nm"},
                           {"purchret", "item_nm"},
                           // The oldest wholesale book counts in the stock; the demand list and the
                           // issues to the shop name the medicine too.
                           {"WholeSale", "item_nm"},
                           {"DemandEntry", "Item_nm"},
                           {"storeissue", "item_nm"}},
                          "item_nm",
                          R"(SELECT item_nm FROM item ORDER BY item_nm)"},
                         parent)
{
}
