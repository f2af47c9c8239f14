#include "dashboardlists.h"
#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/ui/screens.h"

#include <QSqlQuery>

namespace
{
const char *const readSetupChoice = R"(SELECT choice FROM setup WHERE code = :code ORDER BY rowid LIMIT 1)";
} // namespace

int DashboardLists::expiryDaysFromSetup()
{
    int days = 0;
    for (const auto &[code, window] :
         {std::pair{"DFEDS30", 30}, {"DFEDS60", 60}, {"DFEDS90", 90}, {"DFEDS120", 120}}) {
        QSqlQuery q = Sql::exec(readSetupChoice, {{":code", QString::fromLatin1(code)}});
        if (q.next() && q.value(0).toString() == QLatin1String("Y")) days = window;
    }
    return days;
}

void DashboardLists::run(List list, Use use)
{
    const bool expiry = list == List::Expiry;
    const bool ticker = use == Use::Ticker;
    QVariantMap extra{{ticker ? OpenKeys::Ticker : OpenKeys::Export, true},
                      {OpenKeys::OnlyTransacted, true},
                      {OpenKeys::AsOn, Dates::today()}};
    const int days = expiry ? expiryDaysFromSetup() : ticker ? 0 : 30;
    if (days) extra.insert(OpenKeys::ExpiryDays, days);
    if (expiry && ticker) extra.insert(OpenKeys::ExpiryOptions, true);
    const QString caption = expiry ? QStringLiteral("Item Stock (Expiry Date wise)")
                                   : QStringLiteral("Minimum Item Stock Level Statement");

    QString &request = ticker ? MdlKorvane::TickerRequest : MdlKorvane::ExportRequest;
    request = QStringLiteral("Y");
    const bool opened = Screens::open(QStringLiteral("Form30"), OpenArgs{caption, {}, false, extra});
    if (ticker || !opened) request.clear();
}
