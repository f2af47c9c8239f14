#pragma once

// Fills the open database with a busy shop: medicines, their purchase lines (batches) and a history of
// retail bills, in one transaction with prepared inserts.
struct BusyShop {
    int medicines = 20000;
    int purchaseLines = 500000;
    int saleLines = 2000000;
    void generate() const;
};
