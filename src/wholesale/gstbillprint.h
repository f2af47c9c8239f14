#pragma once
#include <QDate>
#include <QHash>
#include <QString>

// The earlier GST bill (layout gstbill): the wholesale GST bill's figures (slabs with their central and
// state halves, totals, amount in words) with the shop's address and city on lines of their own.
namespace GstBillPrint
{
// The named values the layout shows, by name ("CGSTV18", "city", "amtwords", ...).
QHash<QString, QString> values(const QString &docNo, const QDate &dt, const QString &kind);
// Previews the bill (maximised). A bill without lines of the wholesale book is an error.
void print(const QString &docNo, const QDate &dt, const QString &kind);
// Makes the layout known by its name.
void registerLayout();
} // namespace GstBillPrint
