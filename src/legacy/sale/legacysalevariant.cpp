/*
 * Holds the settings in which the earlier retail sale screens differ, one constant object for
 * each. A screen class passes its own to LegacyRetailSale, and LegacySaleStore reads the same type
 * to choose its SQL. Each accessor builds its object on the first call and returns the same one
 * from then on, so the reference can be kept. Three are written out field by field; the last
 * starts as a copy of previous(), so a change made there reaches it too unless the copy sets that
 * field itself.
 */
#include "legacysalevariant.h"

// The four earlier retail sale screens, oldest first. Everything not in this table they do alike.
//
//                  oldest            Retail Sale New    second generation  its later copy
// quantity         packs, F11 loose  loose always       packs, F11 loose   loose always
// tax base         amount            MRP per unit       amount             amount
// finish           header only       header, recompute  header, recompute  header, recompute
// edited line      updated           replaced           updated            updated
// search           every kind        screen's kind      screen's kind      screen's kind
// F7               line              line or bill       line or bill       line or bill
// F11              unit              bill change        unit               loose
// F2's grid        kept              cut                cut                cut
// typed batch      kept by the bill  emptied            kept by the bill   kept by the bill
//                  clearing                             clearing           clearing

const LegacySaleVariant &LegacySaleVariant::oldest()
{
    // Designated initialisers must stand in the order the fields are declared, and a field left
    // out takes its default; saltFrame and newBillCutsGrid are named only here. With
    // Finish::HeaderOnly the store's finish() does not work the figures out, so taxBase and
    // roundFigures change nothing there. ItemList::All makes a search look anywhere in name, salt
    // and company, whatever flags are passed. As storesMrp is false, a new line gets a null MRP
    // and an edited one keeps what it had.
    static const LegacySaleVariant v{.objectName = "frmretailsale",
                                     .caption = "Retail Sale",
                                     .amountName = "txtamt",
                                     .discPerName = "TxtDisc_per",
                                     .discAmtName = "TxtDisc_amt",
                                     .netName = "TxtNet_amt",
                                     .packName = "txtpack",
                                     .saveName = "cmdsave",
                                     .buyerName = "DC1party",
                                     .itemName = "DC3ITEM",
                                     .taxLabel = "Vat %",
                                     .taxAmtLabel = "Vat Amount",
                                     .unit = Unit::TogglePacks,
                                     .packRule = PackRule::LeadingNumber,
                                     .taxBase = TaxBase::Amount,
                                     .roundAmount = false,
                                     .roundFigures = false,
                                     .finish = Finish::HeaderOnly,
                                     .saveMode = SaveMode::UpdateInPlace,
                                     .search = SearchFilter::AllKinds,
                                     .deleteScope = DeleteScope::LineOnly,
                                     .batchList = BatchList::NumberOnly,
                                     .qtyCheck = QtyCheck::CorrectToBalance,
                                     .itemList = ItemList::All,
                                     .f11 = F11::ToggleUnit,
                                     .buyerPickers = true,
                                     .editButtons = true,
                                     .userAtLoad = false,
                                     .ctrlLetters = false,
                                     .storesMrp = false,
                                     .expiryMonthYear = false,
                                     .itemWidthTwips = 4500,
                                     .quantityEndsLine = false,
                                     .lineSearchOnDoubleClick = false,
                                     .lineFromItemList = true,
                                     .taxBoxWithFields = true,
                                     .loadedBillIsEdited = false,
                                     .taxColumn = "vatpercentage",
                                     .batchesForEveryKind = true,
                                     .batchRateLessTax = false,
                                     .expiryLocksWhenKnown = false,
                                     .zeroRateRefocuses = false,
                                     .cancelClearsLineOnly = false,
                                     .saltFrame = true,
                                     .newBillCutsGrid = false};
    return v;
}

// The one variant whose finish() takes discount and tax on the MRP of the units sold instead of
// amt. That base is read from the MRP column, so storesMrp has to be true along with it: otherwise
// new lines would hold a null MRP and give the recomputation nothing to work from.
const LegacySaleVariant &LegacySaleVariant::retailSaleNew()
{
    // A replaced line treats an empty expiry as a new line does and stores null, where an update
    // in place stores 01/01/2025; it also comes back under another AutoNo. BatchList::WithStock
    // raises the limit on bought batches from 5 to 10 and leaves the `besides` batches unused.
    // UnderItemFilter narrows the item list only while the shared ItemFilter contains myitem.
    // pickSearchesItem and billClearEmptiesTypedBatch are set only here.
    static const LegacySaleVariant v{.objectName = "frmretailsale_new",
                                     .caption = "Retail Sale New",
                                     .amountName = "txtamt",
                                     .discPerName = "TxtDisc_per",
                                     .discAmtName = "TxtDisc_amt",
                                     .netName = "TxtNet_amt",
                                     .packName = "txtpack",
                                     .saveName = "cmdsave",
                                     .buyerName = "Dc1Party",
                                     .itemName = "Dc3Item",
                                     .taxLabel = "Tax %",
                                     .taxAmtLabel = "Tax Amt.",
                                     .unit = Unit::AlwaysLoose,
                                     .packRule = PackRule::UnitsAfterX,
                                     .taxBase = TaxBase::MrpPerUnit,
                                     .roundAmount = true,
                                     .roundFigures = true,
                                     .finish = Finish::Recompute,
                                     .saveMode = SaveMode::ReplaceLine,
                                     .search = SearchFilter::ScreenKind,
                                     .deleteScope = DeleteScope::LineOrBill,
                                     .batchList = BatchList::WithStock,
                                     .qtyCheck = QtyCheck::AskToContinue,
                                     .itemList = ItemList::UnderItemFilter,
                                     .f11 = F11::ChangeBill,
                                     .buyerPickers = false,
                                     .editButtons = false,
                                     .userAtLoad = true,
                                     .ctrlLetters = true,
                                     .storesMrp = true,
                                     .expiryMonthYear = true,
                                     .itemWidthTwips = 3800,
                                     .quantityEndsLine = false,
                                     .lineSearchOnDoubleClick = true,
                                     .lineFromItemList = false,
                                     .taxBoxWithFields = false,
                                     .loadedBillIsEdited = true,
                                     .taxColumn = "vat_per",
                                     .batchesForEveryKind = false,
                                     .batchRateLessTax = false,
                                     .expiryLocksWhenKnown = true,
                                     .zeroRateRefocuses = true,
                                     .cancelClearsLineOnly = true,
                                     .pickSearchesItem = true,
                                     .billClearEmptiesTypedBatch = true};
    return v;
}

// Shares the oldest screen's tax base but recomputes at the finish, so a discount percentage
// changed in the header reaches the figures of each line already stored. The values here are also
// the starting point of previousCopy(): after changing one, check whether the copy should follow
// or needs a line of its own.
const LegacySaleVariant &LegacySaleVariant::previous()
{
    // roundAmount and roundFigures are separate settings: finish() looks only at roundFigures, for
    // discount, tax and net, and does not rewrite amt. MyItemsWithDemand adds the demand status to
    // each description and limits the whole list to rows with myitem = 'Y'; a typed search drops
    // that limit but keeps the description.
    static const LegacySaleVariant v{.objectName = "frmretailsale_1Previous",
                                     .caption = "Retail Sale",
                                     .amountName = "TxtAmt",
                                     .discPerName = "txtdisc_per",
                                     .discAmtName = "TxtDisc_Amt",
                                     .netName = "txtnet_amt",
                                     .packName = "TxtPack",
                                     .saveName = "CmdSave",
                                     .buyerName = "Dc1Party",
                                     .itemName = "Dc3Item",
                                     .taxLabel = "Vat %",
                                     .taxAmtLabel = "Vat Amount",
                                     .unit = Unit::TogglePacks,
                                     .packRule = PackRule::LeadingNumber,
                                     .taxBase = TaxBase::Amount,
                                     .roundAmount = false,
                                     .roundFigures = true,
                                     .finish = Finish::Recompute,
                                     .saveMode = SaveMode::UpdateInPlace,
                                     .search = SearchFilter::ScreenKind,
                                     .deleteScope = DeleteScope::LineOrBill,
                                     .batchList = BatchList::NumberOnly,
                                     .qtyCheck = QtyCheck::CorrectToBalance,
                                     .itemList = ItemList::MyItemsWithDemand,
                                     .f11 = F11::ToggleUnit,
                                     .buyerPickers = false,
                                     .editButtons = true,
                                     .userAtLoad = true,
                                     .ctrlLetters = false,
                                     .storesMrp = false,
                                     .expiryMonthYear = false,
                                     .itemWidthTwips = 4500,
                                     .quantityEndsLine = true,
                                     .lineSearchOnDoubleClick = false,
                                     .lineFromItemList = false,
                                     .taxBoxWithFields = false,
                                     .loadedBillIsEdited = true,
                                     .taxColumn = "vat_per",
                                     .batchesForEveryKind = false,
                                     .batchRateLessTax = true,
                                     .expiryLocksWhenKnown = true,
                                     .zeroRateRefocuses = true,
                                     .cancelClearsLineOnly = false};
    return v;
}

// The later copy of the second generation: the same screen but for these.
const LegacySaleVariant &LegacySaleVariant::previousCopy()
{
    // The lambda allows a copy to be altered before it becomes the constant object. The language
    // runs it once, even when several threads make the first call together.
    static const LegacySaleVariant v = [] {
        // A copy by value, so the changes below do not touch previous(). The call builds that
        // object if it does not exist yet, so it does not matter which of the two is asked for
        // first.
        LegacySaleVariant c = previous();
        // Spelled, capital F included, as registerLegacySaleScreens() registers this screen.
        c.objectName = "FrmRetailsale_1Previous_1";
        c.taxLabel = "Tax %";
        c.taxAmtLabel = "Tax Amt.";
        // Goes together with the F11 setting below: with the unit loose throughout, the ToggleUnit
        // copied from previous() would have no second unit to switch to.
        c.unit = Unit::AlwaysLoose;
        // Only the amount needs switching, as roundFigures is already true in the copied values.
        c.roundAmount = true;
        c.f11 = F11::Loose;
        c.editButtons = false;
        c.userAtLoad = false;
        c.itemWidthTwips = 3800;
        // What is not set above stays as in previous(), among it the recomputing finish, the
        // update in place, the unstored MRP and the item list with demand status.
        return c;
    }();
    return v;
}
