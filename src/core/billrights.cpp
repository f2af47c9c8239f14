#include "billrights.h"
#include "mdlkorvane.h"

#include "platform/ui/msgbox.h"

namespace BillRights
{

bool mayChangeStoredBill()
{
    return MdlKorvane::IsAdmin();
}

QString refusalText(Stored what)
{
    return what == Stored::Bill ? QStringLiteral("Only the administrator can change a saved bill.")
                                : QStringLiteral("Only the administrator can change a saved entry.");
}

bool allowed(const QString &title, Stored what)
{
    if (mayChangeStoredBill()) return true;
    Msg::critical(refusalText(what), title);
    return false;
}

bool LinesInHand::mayChange(const QList<qint64> &autoNos) const
{
    if (mayChangeStoredBill()) return true;
    if (autoNos.isEmpty()) return false;
    for (qint64 key : autoNos)
        if (!lines.contains(key)) return false;
    return true;
}

bool LinesInHand::allowed(const QList<qint64> &autoNos, const QString &title) const
{
    if (mayChange(autoNos)) return true;
    Msg::critical(refusalText(Stored::Bill), title);
    return false;
}

} // namespace BillRights
