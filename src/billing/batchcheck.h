#pragma once
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The one owner of a line's batch on every bill screen that sells or returns goods. Where the medicine
// has batches to offer (its batch list: in stock for a sale, bought for a return), a line carries one of
// them: a blank batch and a batch typed by hand that is none of them are refused alike, with the focus
// sent to where the batch is chosen or typed and nothing stored; a batch typed by hand that is one of
// them is that batch, chosen in the list for the screen to take its expiry, MRP and rate as its pick
// does. A medicine without batches to offer takes the line as it is.
namespace BatchCheck
{
inline const QString BlankText = QStringLiteral("Batch no can't be blank.");
// The refusal of a typed batch that is not one of the medicine's.
QString unknownText(const QString &batch);

// The batch numbers that batch rows (column batch_no) offer; lines kept without a batch offer none.
QStringList batchesOf(QSqlQuery &&rows);
// Whether batch rows offer a batch.
bool offersBatch(QSqlQuery &&rows);
// The batch of `batches` that the typed text names, as the list spells it (letter case and the blanks
// around it aside, as the stock tells batches apart); empty for none.
QString named(const QString &typed, const QStringList &batches);

// The row of a batch list (`rows` rows, each bound to its batch number by `boundOf`) that the typed text
// names, -1 for none.
int rowNamed(const QString &typed, int rows, const std::function<QString(int)> &boundOf);
template <class List> int rowNamed(const List *list, const QString &typed)
{
    return rowNamed(typed, list->listCount(), [list](int r) { return list->listBound(r); });
}

// A stored line's own batch in its medicine's list: chosen where the list offers it, else shown as the
// list's text (the line may have sold the batch's last strip).
template <class List> void showOwn(List *list, const QString &batch)
{
    if (const int row = rowNamed(list, batch); row >= 0)
        list->setSelectedRow(row);
    else
        list->setText(batch);
}

// The line about to be saved with `batch`: refused when `rows` (read only when needed) offer a batch of
// the medicine and `batch` is blank or none of them. `ownBatch` is the batch of the stored line the save
// replaces, for the same medicine: that line's own batch stands even when it is no longer offered (this
// very line may have sold its last strip). `where` takes the focus.
bool line(const QString &batch, const std::function<QSqlQuery()> &rows, QWidget *where, const QString &title,
          const QString &ownBatch = QString());
// The same over the batch numbers offered (LineInBoxes::batches).
bool line(const QString &batch, const std::function<QStringList()> &offered, QWidget *where,
          const QString &title, const QString &ownBatch = QString());
} // namespace BatchCheck
