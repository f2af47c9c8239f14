/*
 * Keeps an editable combo box in step with a row model that may be filled at once or on first
 * need. New rows go through refill, which loads the model and puts the typed text back; a
 * postponed query waits in `later` until ensureRows runs it. The text in the box decides which row
 * counts as chosen, and the bound value follows from that row. Code that looks into the rows must
 * therefore call ensureRows first.
 */
#include "datacombo.h"
#include "datalist.h"

#include <memory>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

DataCombo::DataCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(20);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    if (auto *list = qobject_cast<QListView *>(view())) list->setUniformItemSizes(true);
    adopt(new BoundRowModel(this));
    connect(this, &QComboBox::editTextChanged, this, &DataCombo::changed);
    connect(this, &QComboBox::activated, this, &DataCombo::rowChosen);
}

void DataCombo::adopt(BoundRowModel *model)
{
    const QString kept = currentText();
    // The combo deletes the model it replaces (the models are its children).
    source = model;
    {
        // Changing the model and index alters the edit text; with signals blocked, listeners hear
        // nothing of it, and the kept text goes back in at the end.
        QSignalBlocker block(this);
        setModel(model);
        setModelColumn(0);
        setCurrentIndex(-1);
        if (isEditable()) setEditText(kept);
    }
}

void DataCombo::setRowSourceLater(std::function<QSqlQuery()> query, const QString &listField,
                                  const QString &boundColumn)
{
    // Runs nothing yet; a query still waiting from an earlier call is dropped unread.
    later = Later{std::move(query), listField, boundColumn, QString()};
}

void DataCombo::setRowSourceLater(std::function<QSqlQuery()> query, const QString &listField,
                                  const QString &boundColumn, const QString &chosen)
{
    later = Later{std::move(query), listField, boundColumn, chosen};
    QSignalBlocker block(this);
    setCurrentIndex(-1);
    if (isEditable()) setEditText(chosen);
}

void DataCombo::ensureRows() const
{
    if (!later) return;
    // Taken out before the query runs, so a call that comes back here meanwhile finds nothing
    // waiting. If the query throws, it is not tried again.
    Later l = std::move(*later);
    later.reset();
    // Logically the list was there all along; reading it now changes nothing the caller can see.
    auto *self = const_cast<DataCombo *>(this);
    self->setRowSource(l.query(), l.listField, l.boundColumn);
    if (l.chosen.isEmpty() || !source) return;
    // The row is chosen only while the box still holds the text it was given; if the operator has
    // typed something else since, that stays.
    if (const int row = source->findBound(l.chosen); row >= 0 && currentText() == l.chosen) {
        QSignalBlocker block(self);
        self->setCurrentIndex(row);
    }
}

const BoundRowModel *DataCombo::rows() const
{
    ensureRows();
    return source;
}

int DataCombo::listCount() const
{
    ensureRows();
    return source ? source->rowCount() : 0;
}

QString DataCombo::listText(int row) const
{
    ensureRows();
    return source ? source->shown(row) : QString();
}

QString DataCombo::listBound(int row) const
{
    ensureRows();
    return source ? source->bound(row) : QString();
}

void DataCombo::showPopup()
{
    ensureRows();
    QComboBox::showPopup();
}

void DataCombo::focusInEvent(QFocusEvent *e)
{
    ensureRows();
    QComboBox::focusInEvent(e);
}

void DataCombo::refill(const std::function<void(BoundRowModel &)> &load)
{
    // Rows loaded now take the place of a postponed query, which would otherwise overwrite them at
    // the next look-up.
    later.reset();
    if (!source) adopt(new BoundRowModel(this));
    // The list's own model takes the new rows (a load that throws leaves the old ones), so the combo
    // keeps its model and view instead of setting them up again for every letter typed.
    const QString kept = currentText();
    // Blocks the combo's own signals only; the model's reset still reaches the view. Dropping the
    // index empties the edit text, so the text saved above is put back after it.
    QSignalBlocker block(this);
    load(*source);
    setCurrentIndex(-1);
    if (isEditable()) setEditText(kept);
}

void DataCombo::setRowSource(QSqlQuery &&query, const QString &listField, const QString &boundColumn)
{
    refill([&](BoundRowModel &m) { m.load(std::move(query), listField, boundColumn); });
}

void DataCombo::setRowSource(const QSqlDatabase &db, const QString &sql, const Binds &binds,
                             const QString &listField, const QString &boundColumn)
{
    refill([&](BoundRowModel &m) { m.load(db, sql, binds, listField, boundColumn); });
}

void DataCombo::clearRowSource()
{
    refill([](BoundRowModel &m) { m.clear(); });
}

int DataCombo::selectedRow() const
{
    // An empty box has no row, so a postponed list need not be read to answer.
    if (currentText().isEmpty()) return -1;
    ensureRows();
    // Read after the rows: a list read now may have chosen its row.
    const QString t = currentText();
    if (!source) return -1;
    const int cur = currentIndex();
    // The current row is tried first because shown texts can repeat: with rows 2 and 5 alike and 5
    // chosen, findShown would give 2. The comparison also rejects an index left behind when the
    // operator typed over its text.
    if (cur >= 0 && source->shown(cur) == t) return cur;
    return source->findShown(t);
}

void DataCombo::setSelectedRow(int row)
{
    // A negative row stops the test before listCount(), so clearing the choice does not read a
    // postponed list.
    if (row < 0 || row >= listCount()) {
        setCurrentIndex(-1);
        if (isEditable()) setEditText(QString());
        return;
    }
    setCurrentIndex(row);
}

void DataCombo::chooseFirstMatch(const QString &search)
{
    if (const int row = DataList::firstMatchRow(search, listCount()); row >= 0) setSelectedRow(row);
}

void DataCombo::setText(const QString &text)
{
    if (text.isEmpty()) {
        setSelectedRow(-1);
        return;
    }
    if (later && isEditable()) {
        // The row is found from the text when someone asks for it (selectedRow), once the list is read.
        setCurrentIndex(-1);
        setEditText(text);
        return;
    }
    ensureRows();
    const int row = source ? source->findShown(text) : -1;
    // findShown ignores letter case, but the row is set only on an exact match, so "abc" is not
    // rewritten as a row's "ABC". selectedRow still finds that row from the text.
    if (row >= 0 && source->shown(row) == text) {
        setCurrentIndex(row);
        return;
    }
    setCurrentIndex(-1);
    if (isEditable()) setEditText(text);
}

QString DataCombo::boundText() const
{
    const int row = selectedRow();
    // A row of 0 or more comes only from a live source, so it needs no null check here.
    if (row >= 0) return source->bound(row);
    return isEditable() ? currentText() : QString();
}

void DataCombo::setBoundText(const QString &value)
{
    if (value.isEmpty()) {
        setSelectedRow(-1);
        return;
    }
    ensureRows();
    const int row = source ? source->findBound(value) : -1;
    if (row >= 0) {
        setCurrentIndex(row);
        return;
    }
    // No row holds the value, so it stays as typed text, and boundText gives it back unless it
    // matches some row's shown text.
    setCurrentIndex(-1);
    if (isEditable()) setEditText(value);
}

void DataCombo::keyPressEvent(QKeyEvent *e)
{
    ensureRows();
    // With the list closed Enter is reported to the screen and goes no further; with it open
    // QComboBox handles the key.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !view()->isVisible()) {
        emit enterPressed();
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}
