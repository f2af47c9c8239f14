#pragma once
#include <QDate>

// What the goods sold in a period brought in and what they cost, per medicine: the one working behind
// profit and loss (which adds the medicines up) and the income statement (which lists them), so the two
// always agree. Both books of `sale` and the oldest wholesale table count, each line as the books' one rule
// says (StockBooks: estimates are no sale, a return takes away what it sold, every other line is a sale), so
// a line counts in the sales and in their cost together. The sales are the bills' taxable values at each
// rate as the GST registers add them up (`TaxLines::billsAtRates`); per medicine, each bill's taxable value
// at a rate shared among that bill's own medicines at the rate to the paisa (`TaxLines::medicineShares`),
// so that a medicine alone in its bills shows the registers' figures and the medicines add up to the shop's
// sales to the paisa. The cost of every loose unit that left as a sale or as free goods, less what came
// back, at what a loose unit of its batch's latest purchase bill or challan line cost (BatchCost: never a
// return or a sample; what the line paid, its discount off, over every loose unit it brought in, its free
// goods too; a medicine without a batch at the master's rate per loose unit).
namespace SoldGoods
{
enum class By {
    Shop,     // one row per figure, item_nm empty: what profit and loss adds up, without sorting a year
    Medicine, // one row per medicine and figure
};
// Adds to the scratch table `repled` the rows of each figure: comp_name "Sales" or "Purch", item_nm and
// the figure in net_amt (a medicine may have two "Purch" rows: its batches and its lines without a batch).
// The period's days are both counted. The same lines make both, so the medicines add up to the shop.
void fill(const QDate &from, const QDate &to, By by);
} // namespace SoldGoods
