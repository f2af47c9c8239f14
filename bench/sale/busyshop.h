#pragma once
#include <QString>

struct sqlite3;

// A generated shop with the rows the screens write: medicines, suppliers, buyers and doctors; purchase
// bills, challans, returns and samples; retail bills, returns and estimates with wholesale bills between
// them (one bill number sequence, ISO dates, figures as each book's recompute leaves them, so opening a
// screen changes nothing); a year of day book vouchers. The same sizes always give the same shop.
//
// The rows are written in bulk (one transaction, the indexes and triggers dropped meanwhile); then the
// program's own upgrade, as a sign-in runs it, makes the kept figures once (the batch stock, the change
// log and each book's mark) and recomputes every book, and the generator checks that the recompute
// changed no line and that writing lines through the program's triggers gives the kept stock it made.
struct BusyShop {
    int medicines = 20000;
    int purchaseLines = 500000;
    int saleLines = 2000000; // retail lines
    int wholesaleLines = 100000;
    int dayBookDays = 365;
    int suppliers = 80;
    int buyers = 5000;
    int doctors = 300;

    // Five years of a busy pharmacy: 2 million retail lines, 100,000 wholesale lines, 500,000 purchase
    // lines, 20,000 medicines, the last year's day book.
    static BusyShop busy() { return {}; }
    // The same counter with 200,000 retail lines, 10,000 wholesale lines and 50,000 purchase lines.
    static BusyShop small() { return BusyShop{20000, 50000, 200000, 10000}; }

    // Fills the shop's database (the program's connection must be open on it; it is closed and opened again).
    void generate() const;
    // Fills the database file `file` (a new database the program made) with the shop's rows, without the
    // figures the program keeps (see finish()).
    void generateInto(const QString &file) const;
    // On the program's connection, open on the file generateInto filled: the program's upgrade makes the
    // kept figures and recomputes each book; throws when the recompute changed a figure or the kept stock
    // differs from what the triggers give. Prints what it checked.
    static void finish();
    // The file that holds this shop in `folder`, generated there first when it is not there yet.
    QString ensureFile(const QString &folder) const;
    // File name of this shop; names the generator's version, so a changed generator makes a new file.
    QString fileName() const;

    // Adds `count` more medicines (names that follow the generated ones) on an open raw connection.
    static void addMedicines(sqlite3 *db, int count, unsigned seed);
};
