#include "datalist.h"

#include <QKeyEvent>
#include <memory>
#include <utility>

DataList::DataList(QWidget *parent) : QListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    adopt(new BoundRowModel(this));
    connect(this, &QListView::clicked, this, [this](const QModelIndex &i) { emit rowClicked(i.row()); });
    connect(this, &QListView::doubleClicked, this,
            [this](const QModelIndex &i) { emit rowDoubleClicked(i.row()); });
}

DataList::~DataList()
{
    // Kept rows outlive the list: the view lets go of them before they may be deleted with it.
    if (kept) setModel(nullptr);
}

void DataList::adopt(BoundRowModel *model)
{
    BoundRowModel *old = source;
    if (old && old == model) {
        // The same kept rows again: start afresh as a new fill would. Clearing a selection tells
        // rowSelected(-1) itself.
        const bool hadSelection = selectionModel()->hasSelection();
        selectionModel()->clear();
        scrollToTop();
        if (!hadSelection) emit rowSelected(-1);
        return;
    }
    source = model;
    // Each model gets a new selection model; the old one would otherwise live as long as kept rows do.
    QItemSelectionModel *oldSelection = selectionModel();
    setModel(model);
    if (oldSelection && oldSelection != selectionModel()) oldSelection->deleteLater();
    setModelColumn(0);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit rowSelected(selectedRow()); });
    // Only rows the list read itself are its own to delete; kept rows go when their last holder lets go.
    if (old && old->parent() == this) old->deleteLater();
    emit rowSelected(-1);
}

void DataList::setRowSource(QSqlQuery &&query, const QString &listField, const QString &boundColumn)
{
    // A list whose statement fails keeps its old rows.
    auto model = std::make_unique<BoundRowModel>(this);
    model->load(std::move(query), listField, boundColumn);
    adopt(model.release());
    kept.reset();
}

void DataList::setRowSource(const QSqlDatabase &db, const QString &sql, const Binds &binds,
                            const QString &listField, const QString &boundColumn)
{
    // A list whose statement fails keeps its old rows.
    auto model = std::make_unique<BoundRowModel>(this);
    model->load(db, sql, binds, listField, boundColumn);
    adopt(model.release());
    kept.reset();
}

void DataList::setRowTexts(QStringList shown, QStringList bound)
{
    auto model = std::make_unique<BoundRowModel>(this);
    model->load(std::move(shown), std::move(bound));
    adopt(model.release());
    kept.reset();
}

void DataList::showRows(std::shared_ptr<BoundRowModel> rows)
{
    if (!rows) {
        clearRowSource();
        return;
    }
    // The rows shown before stay alive until the view has let them go.
    const auto before = std::exchange(kept, std::move(rows));
    adopt(kept.get());
}

void DataList::clearRowSource()
{
    adopt(new BoundRowModel(this));
    kept.reset();
}

int DataList::selectedRow() const
{
    const auto rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void DataList::setSelectedRow(int row)
{
    if (row < 0 || row >= listCount()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex i = model()->index(row, modelColumn());
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    scrollTo(i);
}

QString DataList::text() const
{
    return listText(selectedRow());
}

void DataList::setText(const QString &text)
{
    setSelectedRow(text.isEmpty() || !source ? -1 : source->findShown(text));
}

QString DataList::boundText() const
{
    return listBound(selectedRow());
}

void DataList::setBoundText(const QString &value)
{
    setSelectedRow(value.isEmpty() || !source ? -1 : source->findBound(value));
}

int DataList::firstMatchRow(const QString &search, int rows)
{
    return !search.isEmpty() && rows > 0 ? 0 : -1;
}

void DataList::chooseFirstMatch(const QString &search)
{
    if (const int row = firstMatchRow(search, listCount()); row >= 0) setSelectedRow(row);
}

void DataList::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit enterPressed(selectedRow());
        e->accept();
        return;
    }
    QListView::keyPressEvent(e);
}

void DataList::focusInEvent(QFocusEvent *e)
{
    const bool hadCurrent = currentIndex().isValid();
    QListView::focusInEvent(e);
    // The view makes its first row current as the focus comes in: shown faintly, it was taken by Enter
    // and passed by the first Down. With nothing chosen no row is current, so the first arrow chooses the
    // first row.
    if (!hadCurrent && currentIndex().isValid() && !selectionModel()->hasSelection())
        selectionModel()->clearCurrentIndex();
}
