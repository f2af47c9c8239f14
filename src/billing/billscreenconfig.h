#pragma once
#include "billchangeframe.h"
#include "billlinesgrid.h"
#include "billplan.h"
#include "billsearchframe.h"

#include <QList>
#include <QString>
#include <QStringList>

// What tells one bill screen from another of its family: names and texts, the book it writes, the
// columns of its lines grid, the keys it answers, the order of its line fields and the pop-up frames
// it has. A new bill screen is one of these plus what is truly its own.
struct BillScreenConfig {
    // The work a key starts; each screen runs its own routine for it.
    enum class Action {
        NewBill,      // start a bill
        SaveLine,     // store the line in the fields
        Cancel,       // leave the entry fields
        Search,       // the bill search
        DeleteLine,   // delete the line picked in the grid
        ChangeBill,   // the bill change frame
        UnlockBillNo, // type the proposed bill number by hand
        NewLine,      // a new line in the bill in hand
        ItemMaster,   // the item master
        Print,        // print the bill
        EditLine,     // take the picked line back for change
        OpenRate,     // open the rate box for typing, or lock it again
    };
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
        Action action;
    };

    enum Frame {
        SearchFrame = 0x1,     // "Search": the bills of the kind, a double click loads one
        BillChangeFrame = 0x2, // "Edit Bill No && Date": number, date and party of a stored bill
        MoreSaveFrame = 0x4,   // "More / Save ": another line, or finish the bill
        RoundFrame = 0x8,      // "Round": special discount and rounding of a finished bill
    };

    QString objectName;
    QString caption;
    BillPlan plan;

    BillLinesGrid::Design grid;   // the lines grid's columns, key column and total row
    BillSearchFrame::Look search; // the bill search frame
    BillChangeFrame::Look change; // the bill change frame

    QList<Key> keys;
    // A function key of the map answers whatever Shift, Ctrl or Alt is held with it (Ctrl+F3 saves as F3
    // does); otherwise it answers only as the map gives it.
    bool functionKeysAnyModifier = false;
    // The item master key (F8) waits for the item master to close before the item search takes the
    // focus; otherwise the master opens beside the screen and the search takes the focus at once.
    bool itemMasterKeyWaits = true;
    QStringList fieldChain; // object names of the line fields in the order Enter moves through them
    // The figure boxes of every bill screen's line (quantity, free quantity, cases, MRP, rates, discount,
    // tax), by the names the screens give them; a name the screen has no box of is passed over. Entered
    // by Enter, Tab or the screen moving the focus there, a figure box shows its figure selected, so the
    // figure typed next replaces it; a click puts the cursor where it clicks. With
    // `everyBoxSelectsOnEntry` every box of the screen but the masked date boxes does so (the screens of
    // the purchase design: a search, a bill number or the round-off's "0" is typed over as a figure is).
    QStringList figureBoxes = {"txtqty",     "TxtDeal_Qty", "TxtDeal",     "txtcase",     "TxtMrp",
                               "TxtSRate",   "txtrate",     "TxtDisc_per", "txtdisc_per", "TxtDisc_Per",
                               "TxtVat_Per", "txtst_per",   "Txtst_per"};
    bool everyBoxSelectsOnEntry = false;
    int frames = SearchFrame | BillChangeFrame | MoreSaveFrame;

    QStringList legends;                          // the key legends under the lines grid ("&" underlines)
    QString defaultType = QStringLiteral("Cash"); // what an empty Type list becomes
    bool deleteClearsBill = false; // a line delete empties the whole bill's fields, not the line's only
    // The kinds whose bill totals the screen shows in its total boxes; empty: the plan's totalled kinds.
    QStringList totalsShownFor;
    // The "Round" frame of a finished bill: whether it asks for a special discount besides the rounding
    // amount, and the caption of the bill amount after it.
    bool roundHasSplDisc = true;
    QString afterRoundCaption = QStringLiteral("Final Bill Amount:");
    bool newBillKeepsRoundOff = false; // F2 leaves the last bill's round-off figures in view
    bool packRequired = true; // a line without a pack is refused
    // The keys, the finish and the new bill switch the purchase screen's fields (loaded unseen) instead of
    // this screen's own, whose fields then stay open for the next bill.
    bool switchesPurchaseScreenFields = false;

    bool has(Frame f) const { return (frames & f) != 0; }
    bool showsTotalsOf(const QString &kind) const
    {
        return (totalsShownFor.isEmpty() ? plan.totalledKinds : totalsShownFor).contains(kind);
    }
};
