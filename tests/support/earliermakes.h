#pragma once

// Files as earlier releases of the program left them, for the tests of their upgrade.

// The kept monthly sales as the release before a batch was costed by its purchase bills alone left them:
// that make's six triggers in place of this make's, so the rows are kept from here on as that release kept
// them, each batch at its latest purchase line of any kind (a return or a sample too). The table and its
// indexes are the same in both makes.
void keepSoldByMonthAsTheAnyLineMake();

// The kept monthly sales as the release before a pack was costed at what its line paid left them: that
// make's six triggers in place of this make's, each batch at its latest purchase bill or challan line's
// list rate (its discount and free goods left out). The table and its indexes are the same in both makes.
void keepSoldByMonthAsTheListRateMake();

// The kept monthly sales as the release before a purchase line of no kind or of another letter could cost
// its batch left them: that make's triggers in place of this make's, each batch at its latest purchase line
// of kind "P" alone. The table and its indexes are the same in both makes.
void keepSoldByMonthAsTheKindPMake();
