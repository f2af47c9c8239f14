#include "billrights.h"
#include "mdlkorvane.h"

namespace BillRights
{

bool mayChangeStoredBill()
{
    return MdlKorvane::IsAdmin();
}

} // namespace BillRights
