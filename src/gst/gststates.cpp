#include "gststates.h"

namespace GstStates
{
namespace
{
struct State {
    const char *code;
    const char *name;
};

// The list of the GSTR-1 workbook's place-of-supply column, spelt as the tax office's tool spells it.
const State states[] = {
    {"01", "Jammu & Kashmir"},
    {"02", "Himachal Pradesh"},
    {"03", "Punjab"},
    {"04", "Chandigarh"},
    {"05", "Uttarakhand"},
    {"06", "Haryana"},
    {"07", "Delhi"},
    {"08", "Rajasthan"},
    {"09", "Uttar Pradesh"},
    {"10", "Bihar"},
    {"11", "Sikkim"},
    {"12", "Arunachal Pradesh"},
    {"13", "Nagaland"},
    {"14", "Manipur"},
    {"15", "Mizoram"},
    {"16", "Tripura"},
    {"17", "Meghalaya"},
    {"18", "Assam"},
    {"19", "West Bengal"},
    {"20", "Jharkhand"},
    {"21", "Odisha"},
    {"22", "Chhattisgarh"},
    {"23", "Madhya Pradesh"},
    {"24", "Gujarat"},
    {"25", "Daman & Diu"},
    {"26", "Dadra & Nagar Haveli & Daman & Diu"},
    {"27", "Maharashtra"},
    {"29", "Karnataka"},
    {"30", "Goa"},
    {"31", "Lakshdweep"},
    {"32", "Kerala"},
    {"33", "Tamil Nadu"},
    {"34", "Puducherry"},
    {"35", "Andaman & Nicobar Islands"},
    {"36", "Telangana"},
    {"37", "Andhra Pradesh"},
    {"38", "Ladakh"},
    {"97", "Other Territory"},
};
} // namespace

QString placeOfSupply(const QString &gstin)
{
    const QString code = gstin.trimmed().left(2);
    for (const State &s : states)
        if (code == QLatin1String(s.code)) return code + QLatin1Char('-') + QLatin1String(s.name);
    return {};
}

QString shopPlaceOfSupply(const QString &territory, const QString &gstin)
{
    const QString own = territory.trimmed();
    return own.isEmpty() ? placeOfSupply(gstin) : own;
}

} // namespace GstStates
