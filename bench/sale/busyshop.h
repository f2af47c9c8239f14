#pragma once
#include <QString>

struct sqlite3;

// A generated shop with the rows the screens write: medicines, suppliers, buyers and doctors; purchase
// bills, challans, returns and samples; retail bills, returns and estimates with the odd wholesale bill
// between them (one bill number sequence, ISO dates, amounts as the sale screen leaves them after its
// recompute, so opening a screen changes nothing). The same sizes always give the same shop.
struct BusyShop {
    int medicines = 20000;
    int purchaseLines = 500000;
    int saleLines = 2000000;
    int suppliers = 80;
    int buyers = 5000;
    int doctors = 300;

    // Five years of a busy pharmacy: 2 million sale lines, 500,000 purchase lines, 20,000 medicines.
    static BusyShop busy() { return {}; }
    // The same counter with 200,000 sale lines and 50,000 purchase lines.
    static BusyShop small() { return BusyShop{20000, 50000, 200000}; }

    // Fills the shop's database (the program's connection must be open on it; it is closed and opened again).
    void generate() const;
    // Fills the database file `file` (a new database the program made) with the shop.
    void generateInto(const QString &file) const;
    // The file that holds this shop in `folder`, generated there first when it is not there yet.
    QString ensureFile(const QString &folder) const;
    // File name of this shop; names the generator's version, so a changed generator makes a new file.
    QString fileName() const;

    // Adds `count` more medicines (names that follow the generated ones) on an open raw connection.
    static void addMedicines(sqlite3 *db, int count, unsigned seed);
};
