/*
 * Keeps a purchase bill's rounding amount and special discount in their own tables, and formats
 * amounts without the leading zero. Storing deletes the bill's earlier row before inserting the
 * new one, so saving the same bill again does not add a second row.
 */
#include "roundoff.h"

#include "billing/billarithmetic.h"
#include "billing/billnumber.h"
#include "core/dates.h"
#include "core/numbers.h"
#include "core/sql.h"

namespace
{
const char *DeleteRound =
    "DELETE FROM PurchRound WHERE doc_no IN (:docNo, :docNoStored) AND Dt = :dt AND emp_id = :party";
const char *DeleteSplDisc =
    "DELETE FROM PurchSplDisc WHERE doc_no IN (:docNo, :docNoStored) AND Dt = :dt AND emp_id = :party";
const char *InsertRound =
    "INSERT INTO PurchRound (doc_no, Dt, emp_id, Amt) VALUES (:docNo, :dt, :party, :amt)";
const char *InsertSplDisc =
    "INSERT INTO PurchSplDisc (doc_no, Dt, emp_id, Amt) VALUES (:docNo, :dt, :party, :amt)";
} // namespace

void RoundOff::store(const BillKey &bill, double roundAmt, std::optional<double> splDisc)
{
    // Found under the number as given or as stored, written as stored: the rows of the bill's lines.
    const Sql::Binds key{{":dt", Dates::bind(bill.dt)}, {":party", bill.party}};
    const Sql::Binds found = BillNumber::binds(":docNo", bill.docNo) + key;
    const Sql::Binds stored = Sql::Binds{{":docNo", BillNumber::stored(bill.docNo)}} + key;
    Sql::Transaction tx;
    Sql::exec(DeleteRound, found);
    Sql::exec(InsertRound, stored + Sql::Binds{{":amt", roundAmt}});
    // Without a value the discount table is not touched, so a discount row stored earlier stays;
    // passing 0 replaces it with a row of 0.
    if (splDisc) {
        Sql::exec(DeleteSplDisc, found);
        Sql::exec(InsertSplDisc, stored + Sql::Binds{{":amt", *splDisc}});
    }
    tx.commit();
}

QString RoundOff::format00(double v)
{
    QString s = Numbers::fixed2(BillArithmetic::toPaise(v));
    // Only a lone zero before the point goes: "0.50" becomes ".50", while "10.50" does not start
    // with "0." and stays whole.
    if (s.startsWith("0."))
        s.remove(0, 1);
    else if (s.startsWith("-0."))
        s.remove(1, 1);
    // A "-0.00" has become "-.00" by now, and zero is shown without a sign.
    if (s == "-.00") s = ".00";
    return s;
}
