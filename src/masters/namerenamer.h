#pragma once
#include <QList>
#include <QString>

// Corrects a misspelt medicine or buyer name everywhere the shop keeps it, so the history stays with the
// corrected name: every ledger, statement and stock figure reads the same after the correction as before.
class NameRenamer
{
  public:
    // One place that holds the name: a table, its name column, and (where the column holds names of
    // other kinds too) the condition that picks the rows standing for this kind of name.
    struct Place {
        QString table;
        QString column;
        QString condition = {}; // over the table's columns; empty: every row of the name
    };

    explicit NameRenamer(QList<Place> places) : places(std::move(places)) {}

    // Renames in every place of the list, in order, as one transaction: a table that refuses leaves
    // every table as it was and the error is thrown on.
    void rename(const QString &oldName, const QString &newName) const;

  private:
    QList<Place> places;
};
