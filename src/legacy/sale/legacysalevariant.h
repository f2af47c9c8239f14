#pragma once
#include <QString>

// What tells the earlier retail sale screens apart. They share one screen (LegacyRetailSale); each is
// this table's row: its names and captions and the few rules in which it bills differently. Read the
// four rows in legacysalevariant.cpp side by side to see what makes each screen what it is.
struct LegacySaleVariant {
    // How the quantity is counted: packs until F11 toggles to loose units (F11 toggles back), or loose
    // units always.
    enum class Unit { TogglePacks, AlwaysLoose };
    // The units in a pack: the number the pack text begins with ("10" -> 10, "1X10" -> 1), or the
    // number after its "X" or "*" (PackUnits: "1X10" -> 10, "STRIP" -> 0, billed per pack then).
    enum class PackRule { LeadingNumber, UnitsAfterX };
    // Which figure the discount and tax are worked out on: the line amount (tax added on the amount less
    // discount), or the MRP per unit times the quantity.
    enum class TaxBase { Amount, MrpPerUnit };
    // What the finish of a bill does besides copying the header onto its lines: nothing more, or the
    // discount, tax and net of every line worked out again on the screen's tax base.
    enum class Finish { HeaderOnly, Recompute };
    // How a line picked in the grid is saved: an update of its row, or a new row in its place.
    enum class SaveMode { UpdateInPlace, ReplaceLine };
    // The bill search: every bill of the book, or the bills of the screen's kind of line.
    enum class SearchFilter { AllKinds, ScreenKind };
    // F7: the line picked in the grid only, or that line or (with none picked) the whole bill.
    enum class DeleteScope { LineOnly, LineOrBill };
    // The batch list of a sale: the batches in stock by their number alone, or with their stock in loose
    // units as the live counter shows them (and ten batches bought for a return instead of five).
    enum class BatchList { NumberOnly, WithStock };
    // A quantity above the batch's stock: corrected to the balance with a message, or a question that
    // lets the operator go on.
    enum class QtyCheck { CorrectToBalance, AskToContinue };
    // The item list: every medicine, the shop's own (myitem) with the demand mark, or every medicine
    // under the "my items" setting.
    enum class ItemList { All, MyItemsWithDemand, UnderItemFilter };
    // What F11 does.
    enum class F11 { ToggleUnit, Loose, ChangeBill };

    QString objectName;
    QString caption;
    // Object names of the boxes and buttons the generations spell differently.
    QString amountName, discPerName, discAmtName, netName, packName, saveName, buyerName, itemName;
    QString taxLabel, taxAmtLabel;

    Unit unit;
    PackRule packRule;
    TaxBase taxBase;
    bool roundAmount;  // the amount box to two decimals (else as it comes, fifteen figures)
    bool roundFigures; // discount, tax and net to two decimals (else as they come)
    Finish finish;
    SaveMode saveMode;
    SearchFilter search;
    DeleteScope deleteScope;
    BatchList batchList;
    QtyCheck qtyCheck;
    ItemList itemList;
    F11 f11;
    bool buyerPickers;     // buyer and doctor chosen from lists of the masters (else typed, new names added)
    bool editButtons;      // Add New, Edit and F12 switch the buttons to the entry state (else only fields)
    bool userAtLoad;       // the user box shows the signed-in user from the load on
    bool ctrlLetters;      // the Ctrl+letter repeats of the function keys (Ctrl+A, Ctrl+S, ... Ctrl+B)
    bool storesMrp;        // the line's MRP is stored with it
    bool expiryMonthYear;  // the expiry is typed as month and year (the 28th of it is stored)
    int itemWidthTwips;    // the grid's item column
    bool quantityEndsLine; // Enter in the quantity works the line out (else it moves on to the MRP)
    bool lineSearchOnDoubleClick; // a double click on a grid line searches the item list for its medicine
    bool lineFromItemList;        // a line starts at the item list (else at the search box before it)
    bool taxBoxWithFields;        // the tax per cent is switched on with the line's fields
    bool loadedBillIsEdited;      // a bill loaded from the search is being edited (its next save updates)
    QString taxColumn;            // the item's tax per cent: "vatpercentage" (value-added tax) or "vat_per"
    bool batchesForEveryKind;     // the batch list is the stock list whatever kind of bill is entered
    bool batchRateLessTax;        // a picked batch sets the rate: its sale rate or MRP less the tax it holds
    bool expiryLocksWhenKnown;    // an expiry the batch gave is not typed over
    bool zeroRateRefocuses;       // a rate of "0" sends the focus back to the rate box
    bool cancelClearsLineOnly;    // Cancel empties the line (else the whole bill)
    // The search box sits in its own list frame (F1), whose pick fills the item list; else it heads the
    // line and narrows the item list itself.
    bool saltFrame = false;
    // A grid pick also writes the line's medicine text into the search box, which searches for it.
    bool pickSearchesItem = false;
    // Clearing the whole bill empties the batch typed by hand too (else it keeps its text, as the
    // clearing of a line does not).
    bool billClearEmptiesTypedBatch = false;
    // F2 cuts the lines grid back to its headings (else it shows the last bill until the bill type is
    // left, which fills it for the new bill).
    bool newBillCutsGrid = true;

    static const LegacySaleVariant &oldest();        // frmretailsale
    static const LegacySaleVariant &retailSaleNew(); // frmretailsale_new
    static const LegacySaleVariant &previous();      // frmretailsale_1Previous
    static const LegacySaleVariant &previousCopy();  // FrmRetailsale_1Previous_1
};
