#pragma once
#include "platform/ui/flexgrid.h"

#include <QSqlQuery>

// The lines of the bill on a sale screen: date, number, buyer, medicine, batch, expiry, quantities,
// rates, tax and net, with the line's key in a hidden column and an orange grand-total row below.
class BillLinesGrid : public FlexGrid {
    Q_OBJECT
public:
    enum Column { ColDate, ColBillNo, ColParty, ColItem, ColBatch, ColExpiry, ColQty, ColFree, ColMrp, ColRate,
                  ColAmount, ColTaxPer, ColTaxAmt, ColAutoNo, ColNet, ColumnCount };
    struct Totals {
        double net = 0, tax = 0, disc = 0;
        bool any = false;
    };

    explicit BillLinesGrid(QWidget *parent = nullptr);
    // Headings and widths of the fifteen columns, with only the heading row.
    void design();
    // One row per line of the query (ItemDesc and every `sale` column), amounts to two decimals, then
    // the grand-total row; returns the totals. Each total is the sum of the stored figures rounded to two
    // decimals once, as the printed bill rounds it, so screen and paper agree to the paisa.
    Totals fill(QSqlQuery &lines);
    // The key of a line row; 0 for the heading, the total row or no row.
    qint64 autoNoAt(int row) const;
};
