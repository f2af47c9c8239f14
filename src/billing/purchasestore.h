#pragma once
#include "billing/billline.h"

#include "billing/billbook.h"

// Writes purchase lines: a finished line (replacing the line picked for change) with the sale rate its
// batch sells at (PurchaseSaleRate) under the bill's number as stored (BillNumber), the bill's header onto
// all its lines and the bill's total, all or nothing; the delete of a line; and the totals of a bill whose
// lines changed elsewhere (challans mapped into it).
class PurchaseStore
{
  public:
    PurchaseStore() : book(BillPlan::purchase()) {}

    // Returns the new line's AutoNo. replaceAutoNo (0: none) names the picked line being changed.
    qint64 saveLine(const BillLine &line, qint64 replaceAutoNo, bool markOwnItem = false) const;
    // Deletes one line of the bill and brings the bill's total up to date.
    void deleteLine(qint64 autoNo, const BillKey &bill) const;
    // The bill's figures and its total into every line, as a line's save leaves them, for this bill
    // alone: every other bill keeps what it holds. Inside the caller's transaction when it has one.
    void writeTotals(const BillKey &bill) const;

    // Lines already stored under this supplier's bill number and date of the given kind.
    static int countBill(const BillKey &bill);
    // The batch number stored for another medicine.
    static bool batchUsedByOtherItem(const QString &batch, const QString &item);

    static BillKey keyOf(const BillLine &line) { return {line.docNo, line.dt, line.party, line.entryType}; }

  private:
    BillBook book;
};
