#pragma once
#include "billbook.h"

#include <QGroupBox>
#include <QPointer>

class FlexGrid;
class QPushButton;

// The "Search" frame of a bill screen: the stored bills of one kind, newest first, one row per bill (date,
// number, and the party where it tells bills apart). It works from the keyboard as well as with the mouse:
// the arrows move in the list, Enter (or a double click) hands the bill on to the screen to load, Escape (or
// an "X") asks to close it.
class BillSearchFrame : public QGroupBox
{
    Q_OBJECT
  public:
    struct Look {
        QString hint;            // the line under the list
        bool closeAtTop = false; // a second "X" above the list
        // Newest first (a page at a time); oldest first lists by date, then number as text.
        BillBook::Order order = BillBook::Order::NewestFirst;
    };
    BillSearchFrame(BillBook book, Look look, QWidget *parent);

    // Shows the frame with the bills of the kind and puts the focus in the list; false, after saying
    // so (titled with the caption), when there is none.
    bool open(const QString &kind, const QString &caption);
    static constexpr int PageSize = 60;
    // Fills the list with the bills of the kind, newest first; false when there is none.
    bool fill(const QString &kind);
    // Puts the focus in the list, remembering where it came from.
    void takeFocus();
    // Gives the focus back to where it came from (when that box can still take it) and hides the frame.
    void closeList();
    BillKey billAt(int row) const;

    FlexGrid *VsSearch;
    QPushButton *CmdSearchFrame = nullptr;
    QPushButton *Command4;

  signals:
    // The bill picked with Enter or a double click.
    void billPicked(const BillKey &bill);
    // Escape or an "X": the screen closes the frame (closeList()).
    void closeAsked();

  private:
    BillBook book;
    Look look;
    QList<BillKey> found;
    QPointer<QWidget> cameFrom;
};
