#include "billarithmetic.h"

#include "core/numbers.h"

namespace BillArithmetic {

TaxHalves taxHalves(double tax)
{
    const double shown = Numbers::round2(tax);
    const double cgst = Numbers::round2(shown / 2);
    return {cgst, Numbers::round2(shown - cgst)};
}

} // namespace BillArithmetic
