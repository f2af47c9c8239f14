#pragma once
#include <QString>

// Registers the bill print screens by name ("Form33", "Frmestimate", "FrmConvert",
// "FrmBill_Previous", "Form38") and the retail bill layouts they print on.
//
// "Form33" takes extra {OpenKeys::BillNo: text, OpenKeys::BillDate: QDate or "dd/mm/yyyy",
// OpenKeys::Print: bool}: it fills the bill number and date and, with Print true, presses OK without
// showing itself (the finish of a bill); otherwise it shows itself for the operator. "Frmestimate"
// takes an optional OpenKeys::BillNo and is shown.
void registerBillPrintScreens();

// The sale screen's Print button (also F5 and Ctrl+P): hands the bill on the screen to the print
// screen that fits its type and shows it; the operator prints from there. `billType` is the text of
// the bill-type list, `docNo` the bill-number box, `dateText` the date box as it stands. An estimate
// goes to "Frmestimate" with its number; any other bill to "Form33" with its number and, when the
// date box holds a real date, that date (otherwise Form33 keeps the date it had).
void PrintRetailBill(const QString &billType, const QString &docNo, const QString &dateText);
