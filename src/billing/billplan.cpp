#include "billplan.h"

#include "billarithmetic.h"

BillPlan BillPlan::retailSale()
{
    BillPlan p;
    p.table = QStringLiteral("sale");
    p.bookColumn = QStringLiteral("SaleKind");
    p.bookValue = QStringLiteral("Retail");
    p.kinds = {QStringLiteral("P"), QStringLiteral("E"), QStringLiteral("R")};
    p.partyTable = QStringLiteral("masemp");
    p.numbersBills = true;
    p.arithmetic = Arithmetic::TaxInPrice;
    p.lineNetPlaces = 2;
    return p;
}

BillPlan BillPlan::purchase()
{
    BillPlan p;
    p.table = QStringLiteral("purch");
    p.kinds = {QStringLiteral("P"), QStringLiteral("R"), QStringLiteral("S")};
    p.kindInKey = true;
    p.partyTable = QStringLiteral("party");
    p.partyInKey = true;
    p.sideTables = {QStringLiteral("PurchRound"), QStringLiteral("PurchSplDisc")};
    p.returnedLinesKeepTax = true;
    p.totalledKinds = {QStringLiteral("P"), QStringLiteral("R")};
    p.roundedKind = QStringLiteral("P");
    p.ownTotalFlag = QStringLiteral("Import");
    p.lineNetPlaces = 0;
    return p;
}

BillPlan BillPlan::wholesale()
{
    BillPlan p;
    p.table = QStringLiteral("sale");
    p.bookColumn = QStringLiteral("SaleKind");
    p.bookValue = QStringLiteral("Wholesale");
    p.kinds = {QStringLiteral("S"), QStringLiteral("R"), QStringLiteral("P")};
    p.kindInKey = true;
    p.partyTable = QStringLiteral("masemp");
    p.numbersBills = true;
    p.totalledKinds = {QStringLiteral("S"), QStringLiteral("P")};
    p.lineNetPlaces = -1;
    p.ownNetFromFigures = true;
    return p;
}

BillPlan BillPlan::oldestWholesale()
{
    BillPlan p;
    p.table = QStringLiteral("WholeSale");
    p.kinds = {QStringLiteral("P"), QStringLiteral("R")};
    p.partyTable = QStringLiteral("masemp");
    p.numbersBills = true;
    p.billDiscountOnEveryLine = true;
    return p;
}

double BillPlan::roundLineNet(double net) const
{
    return BillArithmetic::toPlaces(net, lineNetPlaces);
}
