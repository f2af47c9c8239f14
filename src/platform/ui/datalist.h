#pragma once
#include "boundrowmodel.h"

#include <QListView>
#include <QPointer>
#include <memory>

// A list over a query that stays open on the screen (the supplier of a bill change, the medicines of a
// store issue). Each row has a shown text and a bound value; setting the bound value selects the row
// that holds it, setting it (or the text) empty clears the selection.
//
// The list shows plainly the row it will take: a row is chosen only by the operator (an arrow, a click,
// a typed letter) or by a step of the screen (one match found, a bar code, a search's first match), and
// it shows as chosen. Nothing chosen, the focus coming in marks no row; the first Down or Up chooses the
// first row, and Enter takes what is chosen, nothing when nothing is, so that the screen's step for no
// choice runs.
class DataList : public QListView
{
    Q_OBJECT
  public:
    using Binds = BoundRowModel::Binds;

    explicit DataList(QWidget *parent = nullptr);
    ~DataList() override;

    void setRowSource(QSqlQuery &&query, const QString &listField, const QString &boundColumn = QString());
    void setRowSource(const QSqlDatabase &db, const QString &sql, const Binds &binds,
                      const QString &listField, const QString &boundColumn = QString());
    // Shows rows kept elsewhere (a long list read once and shown again and again) without reading them;
    // the list holds them while it shows them and never changes them. As after a new row source, no row
    // is selected and the list starts at its top, also when these rows were on show already.
    void showRows(std::shared_ptr<BoundRowModel> rows);
    // New rows already read: shown texts and their bound values (none given: the shown texts).
    void setRowTexts(QStringList shown, QStringList bound = {});
    void clearRowSource();
    const BoundRowModel *rows() const { return source; }
    int listCount() const { return source ? source->rowCount() : 0; }
    QString listText(int row) const { return source ? source->shown(row) : QString(); }
    QString listBound(int row) const { return source ? source->bound(row) : QString(); }

    // The shown text of the selected row, empty when none is selected.
    QString text() const;
    // Selects the row with this shown text; any other text (or empty) clears the selection.
    void setText(const QString &text);
    QString boundText() const;
    void setBoundText(const QString &value);
    int selectedRow() const;
    void setSelectedRow(int row);
    // After the rows of a search are shown: a list narrowed by a search text shows its first match
    // chosen, so Enter takes it; without a search text the choice stays as it is (a list not narrowed
    // comes up with none chosen, until the first Down).
    void chooseFirstMatch(const QString &search);
    // The row a search of this text chooses among `rows` rows: the first when the text narrows the
    // list, else none (-1). The one rule for every list a search box narrows (pick boxes too).
    static int firstMatchRow(const QString &search, int rows);

  signals:
    void rowSelected(int row);
    void rowClicked(int row);
    void rowDoubleClicked(int row);
    void enterPressed(int row);

  protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

  private:
    void adopt(BoundRowModel *model);
    QPointer<BoundRowModel> source;
    std::shared_ptr<BoundRowModel> kept; // the rows on show when they are kept elsewhere
};
