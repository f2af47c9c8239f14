#pragma once

// Registers the bill print screens by name ("Form33", "Frmestimate", "FrmConvert",
// "FrmBill_Previous", "Form38") and the retail bill layouts they print on.
//
// "Form33" takes extra {OpenKeys::BillNo: text, OpenKeys::BillDate: QDate or "dd/mm/yyyy",
// OpenKeys::Print: bool}: it fills the bill number and date and, with Print true, presses OK without
// showing itself (the finish of a bill); otherwise it shows itself for the operator. "Frmestimate"
// takes an optional OpenKeys::BillNo and is shown.
void registerBillPrintScreens();
