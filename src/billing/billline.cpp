#include "billline.h"

#include "billarithmetic.h"

#include "core/dates.h"

Sql::Binds BillLine::binds() const
{
    return {{":dt", Dates::bind(dt)},
            {":docNo", docNo},
            {":type", type},
            {":party", party},
            {":item", item},
            {":qty", qty},
            {":rate", rate},
            {":batch", batchNo},
            {":expiry", Dates::bind(expiry)},
            {":stPer", stPer},
            {":stAmt", stAmt},
            {":amt", amt},
            {":net", net},
            {":kind", entryType},
            {":user", username},
            {":tpt", tpt},
            {":lrNo", lrNo},
            {":lrDt", Dates::bind(lrDt)},
            {":formReq", formReq},
            {":caseText", caseText},
            {":discPer", discPer},
            {":discAmt", discAmt},
            {":deal", deal},
            {":mrp", mrp},
            {":pack", pack},
            {":saleRate", saleRate},
            {":stockQty", BillArithmetic::stockQty(pack, qty)}};
}
