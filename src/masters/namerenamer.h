#pragma once
#include <QString>
#include <QStringList>

// Corrects a misspelt medicine or buyer name everywhere the shop's current tables hold it, so the
// history stays with the corrected name. Given the tables and the name column they share.
class NameRenamer
{
  public:
    NameRenamer(QStringList tables, QString column) : tables(std::move(tables)), column(std::move(column)) {}

    // Renames in every table of the list, in order, as one transaction: a table that refuses leaves
    // every table as it was and the error is thrown on.
    void rename(const QString &oldName, const QString &newName) const;

    const QStringList &tableList() const { return tables; }
    const QString &nameColumn() const { return column; }

  private:
    QStringList tables;
    QString column;
};
