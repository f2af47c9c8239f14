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

void refuse(const QString &title, Stored what)
{
    Msg::critical(refusalText(what), title);
}

bool allowed(const QString &title, Stored what)
{
    if (mayChangeStoredBill()) return true;
    refuse(title, what);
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
    refuse(title);
    return false;
}

bool LinesInHand::allowedToWrite(const QList<qint64> &touched, const QString &title) const
{
    if (mayWrite(touched)) return true;
    refuse(title);
    return false;
}

} // namespace BillRights
