#pragma once

// The two stock lists both dashboards give: the medicines about to expire and those below their
// minimum stock, each asked of the item stock report ("Form30") without showing it.
namespace DashboardLists
{
enum class List { Expiry, Minimum };
// What the report makes of the list: a spreadsheet (F2 and F3 on either dashboard), or only the
// running text of the earlier dashboard's rows, which it leaves in TickerText.
enum class Use { Export, Ticker };

// The expiry window the setup chose: of DFEDS30, DFEDS60, DFEDS90 and DFEDS120 the last one whose
// choice is "Y" (so the longest); 0 when none is, and the report keeps its own.
int expiryDaysFromSetup();

// Runs the stock report unseen for one list, as of today and for the items with stock only. The expiry
// list takes the setup's window; the minimum list's export selects the 30-day option, as F3 always has.
// An export request the report could not take is withdrawn; a ticker request never outlives the run,
// so a report that failed does not leave it standing for the operator's next report.
void run(List list, Use use);
} // namespace DashboardLists
