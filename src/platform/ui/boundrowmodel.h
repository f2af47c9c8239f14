#pragma once
#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

// The rows behind a data list or data combo: every row of a query, each with a shown text (the list
// field) and a bound value (the bound column). The query is read once, forward, into two columns of
// text, so that fifty thousand medicines fill in a blink and finding a row by its bound value or its
// text is a hash look-up. (A QSqlQueryModel reads in batches and seeks the result for every cell it
// shows or searches, which was several times slower over the whole medicine list.)
class BoundRowModel : public QAbstractListModel
{
    Q_OBJECT
  public:
    using Binds = QList<std::pair<QString, QVariant>>;

    explicit BoundRowModel(QObject *parent = nullptr);

    // Reads an executed query (as Sql::exec gives it) from its first row. An empty bound column means
    // the shown one. A field the query does not have throws std::runtime_error.
    void load(QSqlQuery &&query, const QString &listField, const QString &boundColumn = QString());
    // Prepares, binds and runs `sql` on `db`; a statement the database refuses throws std::runtime_error.
    void load(const QSqlDatabase &db, const QString &sql, const Binds &binds, const QString &listField,
              const QString &boundColumn = QString());

    // Rows already read: their shown texts and bound values (none given: the shown texts are bound).
    void load(QStringList shown, QStringList bound = {});
    // No rows.
    void clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    QString shown(int row) const
    {
        return row >= 0 && row < shownTexts.size() ? shownTexts.at(row) : QString();
    }
    QString bound(int row) const;
    // First row whose bound value / shown text equals `text`, letter case aside; -1 when none.
    int findBound(const QString &text) const;
    int findShown(const QString &text) const;

    // A text compared and hashed without regard to letter case, without making a folded copy.
    struct Key {
        QString text;
        bool operator==(const Key &o) const { return text.compare(o.text, Qt::CaseInsensitive) == 0; }
    };

  private:
    using Index = QHash<Key, int>;
    static void build(Index &index, const QStringList &texts);
    QStringList shownTexts;
    QStringList boundTexts; // empty when the bound column is the shown one
    mutable Index byBound;  // each built on its first look-up
    mutable Index byShown;
};

size_t qHash(const BoundRowModel::Key &key, size_t seed = 0) noexcept;
