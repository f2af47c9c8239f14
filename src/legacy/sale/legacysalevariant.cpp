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

const LegacySaleVariant &LegacySaleVariant::oldest()
{
    static const LegacySaleVariant v{"frmretailsale",
                                     "Retail Sale",
                                     "txtamt",
                                     "TxtDisc_per",
                                     "TxtDisc_amt",
                                     "TxtNet_amt",
                                     "txtpack",
                                     "cmdsave",
                                     "DC1party",
                                     "DC3ITEM",
                                     "Vat %",
                                     "Vat Amount",
                                     Unit::TogglePacks,
                                     PackRule::LeadingNumber,
                                     TaxBase::Amount,
                                     /*roundAmount*/ false,
                                     /*roundFigures*/ false,
                                     Finish::HeaderOnly,
                                     SaveMode::UpdateInPlace,
                                     SearchFilter::AllKinds,
                                     DeleteScope::LineOnly,
                                     Stock::AllTables,
                                     QtyCheck::CorrectToBalance,
                                     ItemList::All,
                                     F11::ToggleUnit,
                                     /*buyerPickers*/ true,
                                     /*editButtons*/ true,
                                     /*userAtLoad*/ false,
                                     /*ctrlLetters*/ false,
                                     /*storesMrp*/ false,
                                     /*expiryMonthYear*/ false,
                                     4500,
                                     /*quantityEndsLine*/ false};
    return v;
}

const LegacySaleVariant &LegacySaleVariant::retailSaleNew()
{
    static const LegacySaleVariant v{"frmretailsale_new",
                                     "Retail Sale New",
                                     "txtamt",
                                     "TxtDisc_per",
                                     "TxtDisc_amt",
                                     "TxtNet_amt",
                                     "txtpack",
                                     "cmdsave",
                                     "Dc1Party",
                                     "Dc3Item",
                                     "Tax %",
                                     "Tax Amt.",
                                     Unit::AlwaysLoose,
                                     PackRule::UnitsAfterX,
                                     TaxBase::MrpPerUnit,
                                     true,
                                     true,
                                     Finish::Recompute,
                                     SaveMode::ReplaceLine,
                                     SearchFilter::ScreenKind,
                                     DeleteScope::LineOrBill,
                                     Stock::LooseUnits,
                                     QtyCheck::AskToContinue,
                                     ItemList::UnderItemFilter,
                                     F11::ChangeBill,
                                     false,
                                     false,
                                     true,
                                     true,
                                     true,
                                     true,
                                     3800,
                                     false};
    return v;
}

const LegacySaleVariant &LegacySaleVariant::previous()
{
    static const LegacySaleVariant v{"frmretailsale_1Previous",
                                     "Retail Sale",
                                     "TxtAmt",
                                     "txtdisc_per",
                                     "TxtDisc_Amt",
                                     "txtnet_amt",
                                     "TxtPack",
                                     "CmdSave",
                                     "Dc1Party",
                                     "Dc3Item",
                                     "Vat %",
                                     "Vat Amount",
                                     Unit::TogglePacks,
                                     PackRule::LeadingNumber,
                                     TaxBase::Amount,
                                     false,
                                     true,
                                     Finish::Recompute,
                                     SaveMode::UpdateInPlace,
                                     SearchFilter::ScreenKind,
                                     DeleteScope::LineOrBill,
                                     Stock::StoredQuantities,
                                     QtyCheck::CorrectToBalance,
                                     ItemList::MyItemsWithDemand,
                                     F11::ToggleUnit,
                                     false,
                                     true,
                                     true,
                                     false,
                                     false,
                                     false,
                                     4500,
                                     true};
    return v;
}

const LegacySaleVariant &LegacySaleVariant::previousCopy()
{
    static const LegacySaleVariant v = [] {
        LegacySaleVariant c = previous();
        c.objectName = "FrmRetailsale_1Previous_1";
        c.taxLabel = "Tax %";
        c.taxAmtLabel = "Tax Amt.";
        c.unit = Unit::AlwaysLoose;
        c.roundAmount = true;
        c.f11 = F11::Loose;
        c.editButtons = false;
        c.userAtLoad = false;
        c.itemWidthTwips = 3800;
        return c;
    }();
    return v;
}
