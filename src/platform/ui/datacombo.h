#pragma once
#include "boundrowmodel.h"

#include <QComboBox>
#include <QPointer>
#include <QSqlQuery>
#include <functional>
#include <optional>

// A pick box over a query: the operator types a name or opens the list and chooses one (a supplier, a
// medicine, a batch). Each row has a shown text (the list field) and a bound value (the bound column);
// the screen reads and sets the bound value. Typing narrows nothing: the list keeps every row.
//
// The text rules: setting the bound value selects the row that holds it (its text shows), setting it
// empty clears the choice; a bound value that no row holds is shown as typed text. The bound value of a
// text that matches a row (letter case aside) is that row's, of any other typed text the text itself.
class DataCombo : public QComboBox
{
    Q_OBJECT
  public:
    using Binds = BoundRowModel::Binds;

    explicit DataCombo(QWidget *parent = nullptr);

    // New rows from an executed query (Sql::exec). The text typed so far stays.
    void setRowSource(QSqlQuery &&query, const QString &listField, const QString &boundColumn = QString());
    void setRowSource(const QSqlDatabase &db, const QString &sql, const Binds &binds,
                      const QString &listField, const QString &boundColumn = QString());
    // Rows read only when the list is first needed: the box gets the focus, the list opens, a key is
    // pressed in it, or the screen looks into the list. A screen that empties its search after every
    // line need not read every medicine again until someone looks. Replaces the rows on that first need.
    void setRowSourceLater(std::function<QSqlQuery()> query, const QString &listField,
                           const QString &boundColumn = QString());
    // The same with a row to choose once the rows are read: the row bound to `chosen` where the list
    // holds one, else `chosen` stays the box's text. Until then the box shows `chosen`.
    void setRowSourceLater(std::function<QSqlQuery()> query, const QString &listField,
                           const QString &boundColumn, const QString &chosen);
    // An empty list (no row source).
    void clearRowSource();
    const BoundRowModel *rows() const;
    int listCount() const;
    QString listText(int row) const;
    QString listBound(int row) const;

    QString text() const { return currentText(); }
    // Selects the row whose shown text this is, else shows the text with no row chosen; empty clears.
    void setText(const QString &text);
    QString boundText() const;
    void setBoundText(const QString &value);
    // The chosen row: the row whose shown text the box holds; -1 when none.
    int selectedRow() const;
    void setSelectedRow(int row);
    bool matchedWithList() const { return selectedRow() >= 0; }
    // After the rows of a search are shown, the list's rule (DataList::chooseFirstMatch): narrowed by a
    // search text it shows its first match chosen; without one the choice stays as it is.
    void chooseFirstMatch(const QString &search);
    void showPopup() override;

  signals:
    // The text changed, typed or set (the old control's Change).
    void changed(const QString &text);
    // A row was chosen from the open list with the mouse or the keyboard.
    void rowChosen(int row);
    void enterPressed();

  protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

  private:
    void adopt(BoundRowModel *model);
    // Loads new rows into the list's model, keeping the typed text and no row chosen.
    void refill(const std::function<void(BoundRowModel &)> &load);
    // Reads the rows a setRowSourceLater left for later, once.
    void ensureRows() const;
    QPointer<BoundRowModel> source;
    struct Later {
        std::function<QSqlQuery()> query;
        QString listField, boundColumn, chosen;
    };
    mutable std::optional<Later> later;
};
