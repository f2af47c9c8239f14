#pragma once
#include <QDate>
#include <QHash>
#include <QString>

#include "platform/report/reportfile.h"

// The bill of the oldest wholesale screen on paper: its lines from `WholeSale` through the layout
// `wholesalebill`, with the shop's details, the bill's totals and its amount in words.
namespace OldestWholesalePrint
{
// The named values the layout shows, by name. Throws when the shop's details are missing.
QHash<QString, QString> values(const QString &docNo, const QDate &dt, const QString &amountWords);
// The bill as a report file with its selection and named values, ready to preview, print or write.
// Throws when the shop's details are missing.
ReportFile bill(const QString &docNo, const QDate &dt, const QString &amountWords);
// Previews the bill. Throws, showing nothing, when the shop's details are missing.
void print(const QString &docNo, const QDate &dt, const QString &amountWords);
// Registers the layout `wholesalebill` (once is enough; again does no harm).
void registerLayout();
} // namespace OldestWholesalePrint
