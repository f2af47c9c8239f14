#include "earlierwholesaleconfig.h"

#include "wholesaleconfig.h"

BillScreenConfig EarlierWholesaleConfig::config()
{
    using A = BillScreenConfig::Action;
    BillScreenConfig c = WholesaleConfig::config();
    c.objectName = QStringLiteral("FrmSaleWholeSaleNew");
    c.caption = QStringLiteral("Whole Sale Entry New");
    // The operator types each bill's number; the wholesale book, its kinds and its totals stay.
    c.plan.numbersBills = false;
    c.keys = {
        {Qt::Key_F1, Qt::NoModifier, A::Print},      {Qt::Key_F2, Qt::NoModifier, A::NewBill},
        {Qt::Key_F3, Qt::NoModifier, A::SaveLine},   {Qt::Key_F4, Qt::NoModifier, A::Cancel},
        {Qt::Key_F6, Qt::NoModifier, A::Search},     {Qt::Key_F7, Qt::NoModifier, A::DeleteLine},
        {Qt::Key_F8, Qt::NoModifier, A::ItemMaster}, {Qt::Key_F12, Qt::NoModifier, A::NewLine},
    };
    // The keys look at the key alone: Ctrl+F2 starts a bill as F2 does, and no Ctrl+letter means anything.
    c.functionKeysAnyModifier = true;
    // F8 opens the item master beside the screen; the item search takes the focus at once.
    c.itemMasterKeyWaits = false;
    c.fieldChain = {"List1",       "Txtdt",       "txtdoc_no",   "TxtPartySearch", "Dc1Party",
                    "txtTpt",      "Txtlr_no",    "Txtlr_dt",    "txtdisc_per",    "Text1",
                    "Dc3Item",     "txtbatch_no", "TxtExpiryDt", "TxtMrp",         "txtcase",
                    "TxtDeal_Qty", "txtqty",      "TxtSRate",    "txtrate",        "txtst_per"};
    c.frames = BillScreenConfig::SearchFrame | BillScreenConfig::MoreSaveFrame;
    c.legends = {"F1 - Print",
                 "F2 - Add New",
                 "F3 - Save",
                 "F4 - Cancel",
                 "F6 - Search",
                 "F7 - Delete",
                 "F8 - Create Medicine / Item",
                 "F12 - More in Previous Bill"};
    // Its fields stay open from bill to bill; its keys switch the purchase screen's fields instead.
    c.switchesPurchaseScreenFields = true;
    // A return bill shows its own lines' figures, as the sale and sample bills show their totals.
    c.totalsShownFor = {QStringLiteral("P"), QStringLiteral("S"), QStringLiteral("R")};
    // The pack comes from the medicine master and cannot be typed here; a medicine without one still sells.
    c.packRequired = false;
    return c;
}
