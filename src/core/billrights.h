#pragma once

// Who may change a bill that is already stored. Lines of the bill being entered now (started in this
// opening of the screen and not yet finished) may be deleted by anyone at the counter; deleting a
// stored bill or one of its lines, and changing a stored bill's number, date or party, are for the
// administrator only: those are the actions that could hide a sale, and GST wants bill numbers
// unique and continuous. Every bill screen asks here, so they all follow the same rule.
namespace BillRights
{
bool mayChangeStoredBill();
} // namespace BillRights
