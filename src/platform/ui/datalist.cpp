#include "datalist.h"

#include <memory>
#include <QKeyEvent>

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

void DataList::adopt(BoundRowModel *model)
{
    BoundRowModel *old = source;
    source = model;
    setModel(model);
    setModelColumn(0);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit rowSelected(selectedRow()); });
    if (old && old != model) old->deleteLater();
    emit rowSelected(-1);
}

void DataList::setRowSource(QSqlQuery &&query, const QString &listField, const QString &boundColumn)
{
    // A list whose statement fails keeps its old rows.
    auto model = std::make_unique<BoundRowModel>(this);
    model->load(std::move(query), listField, boundColumn);
    adopt(model.release());
}

void DataList::setRowSource(const QSqlDatabase &db, const QString &sql, const Binds &binds,
                            const QString &listField, const QString &boundColumn)
{
    // A list whose statement fails keeps its old rows.
    auto model = std::make_unique<BoundRowModel>(this);
    model->load(db, sql, binds, listField, boundColumn);
    adopt(model.release());
}

void DataList::clearRowSource()
{
    adopt(new BoundRowModel(this));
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

void DataList::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        const QModelIndex cur = currentIndex();
        if (cur.isValid() && selectedRow() != cur.row()) setSelectedRow(cur.row());
        emit enterPressed(selectedRow());
        e->accept();
        return;
    }
    QListView::keyPressEvent(e);
}
