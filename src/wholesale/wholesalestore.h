#pragma once
#include "billing/billline.h"

#include "billing/billbook.h"

// Writes wholesale lines into `sale`: a new line, or the picked line changed in place (it keeps its
// AutoNo), under the bill's number as stored (BillNumber), the bill's header onto its other lines and
// the bill's total, all or nothing. Only lines of
// the wholesale book are touched: a retail line with the same number and date stays as it is.
class WholesaleStore
{
  public:
    WholesaleStore() : book(BillPlan::wholesale()) {}

    // Returns the line's AutoNo. replaceAutoNo (0: none) names the picked line being changed; hsn and
    // company are the medicine's, as the line carries them.
    qint64 saveLine(const BillLine &line, const QString &hsn, const QString &company,
                    qint64 replaceAutoNo) const;

    // Lines of any kind and book already stored under this number and date (the shop's numbers are
    // one sequence for retail and wholesale bills).
    static int countBill(const QString &docNo, const QDate &dt);

    static BillKey keyOf(const BillLine &line) { return {line.docNo, line.dt, QString(), line.entryType}; }

  private:
    BillBook book;
};
