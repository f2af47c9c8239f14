#pragma once
#include <QSqlQuery>
#include <QString>

#include <functional>

class QWidget;

// The check of a line's batch that the bill screens make when the line is saved: a medicine the shop
// keeps in batches is never billed or returned without one, else the line leaves every batch's stock
// and expiry behind. Refused with one message; the focus goes to where the batch is chosen or typed and
// nothing is stored.
namespace BatchCheck
{
inline const QString BlankText = QStringLiteral("Batch no can't be blank.");

// Whether batch rows (column batch_no) offer a batch: a batch number, not lines kept without one.
bool offersBatch(QSqlQuery &&rows);
// The line about to be saved with `batch`: refused when it is blank and `rows` (read only then) offer a
// batch of the medicine; `where` takes the focus.
bool line(const QString &batch, const std::function<QSqlQuery()> &rows, QWidget *where, const QString &title);
} // namespace BatchCheck
