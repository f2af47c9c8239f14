#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Takes a supplier's bill mailed as an Excel 97-2003 workbook and turns it into purchase lines: the
// sheet's lines are staged in BillImport, medicines and companies the masters lack are added (a new
// medicine with the pack its line gives and the line's two tax halves as its tax per cent), the lines
// of every bill not yet entered go into purch, each with the sale rate a purchase line stores for its
// medicine (PurchaseSaleRate), and the imported lines take their supplier, medicine and pack from the
// masters. A bill already entered, imported before or keyed on a purchase screen under the same supplier,
// number and date (numbers alike but for blanks at either end, BillNumber), is left out whole (no line, no
// medicine or company of its own) and named in the result. A sheet without the bill number, date or
// supplier code column makes no bill and is refused, as one without any of the headings is. The whole
// import is one transaction: a damaged workbook or a failure part-way leaves the
// database as it was, and importing the same workbook again adds nothing.
class PurchaseBillImport
{
  public:
    struct Result {
        int rows = 0;                 // sheet lines staged
        int itemsCreated = 0;         // medicines added to the item master
        int companiesCreated = 0;     // companies added to CompanyMaster
        int billsInserted = 0;        // bills whose lines went into purch
        int billsWithoutSupplier = 0; // bills of the sheet whose supplier code no supplier carries
        struct Bill {
            QString docNo;
            QDate dt;
            QString supplier; // the supplier's name, else the sheet's supplier code
        };
        std::vector<Bill> enteredAlready; // bills of the sheet purch held already, not imported again
    };
    // Called before each sheet line is staged: its number (1-based) and the number of lines.
    using Progress = std::function<void(int row, int rows)>;

    // The 22 column headings a supplier's sheet may carry, spelled with "#" for a period.
    static const QStringList &headings();
    // The sheets of a workbook, in the workbook's order; throws AppError when it cannot be read.
    static QStringList sheets(const QString &path);
    // Imports one sheet (empty: the first); throws AppError (naming file, sheet and row) on failure.
    static Result run(const QString &path, const QString &sheet, const Progress &progress = {});
};
