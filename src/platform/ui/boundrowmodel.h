#pragma once
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QString>
#include <QVariant>
#include <utility>

// The rows behind a data list or data combo: every row of a query, each with a shown text (the list
// field) and a bound value (the bound column). All rows are fetched at once so that finding a row by
// its bound value or its text is a hash look-up, even over the whole medicine list. Fill a fresh model
// before a view shows it, so the view sees one reset instead of a reset per fetched batch.
class BoundRowModel : public QSqlQueryModel
{
    Q_OBJECT
  public:
    using Binds = QList<std::pair<QString, QVariant>>;

    explicit BoundRowModel(QObject *parent = nullptr);

    // Takes an executed query (scrollable, as Sql::exec gives). An empty bound column means the shown one.
    void load(QSqlQuery &&query, const QString &listField, const QString &boundColumn = QString());
    // Prepares, binds and runs `sql` on `db`; a statement the database refuses throws std::runtime_error.
    void load(const QSqlDatabase &db, const QString &sql, const Binds &binds, const QString &listField,
              const QString &boundColumn = QString());
    // No rows at all (a list whose row source was taken away).
    void unload();

    int shownColumn() const { return shownCol; }
    int boundColumn() const { return boundCol; }
    QString shown(int row) const;
    QString bound(int row) const;
    // First row whose bound value / shown text equals `text`, letter case aside; -1 when none.
    int findBound(const QString &text) const;
    int findShown(const QString &text) const;

  private:
    void buildIndex() const;
    int shownCol = 0;
    int boundCol = 0;
    mutable bool indexed = false;
    mutable QHash<QString, int> byBound;
    mutable QHash<QString, int> byShown;
};
