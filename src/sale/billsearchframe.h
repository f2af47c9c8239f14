#pragma once
#include <QGroupBox>
#include <QPointer>

class FlexGrid;
class QPushButton;
class SaleBillStore;

// The "Search" frame of a sale screen: the stored bills of one kind, one row per date and number.
// It works from the keyboard as well as with the mouse: the arrows move in the list, Enter (or a double
// click) hands the bill on to the screen to load, Escape (or an "X") asks to close it.
class BillSearchFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit BillSearchFrame(QWidget *parent = nullptr);
    // Fills the list with the bills whose lines have this EntryType; false when there is none.
    bool fill(const SaleBillStore &store, const QString &entryType);
    // Puts the focus in the list on the newest bill (the last row), remembering where it came from.
    void takeFocus();
    // Gives the focus back to where it came from (when that box can still take it) and hides the frame.
    void closeList();

    FlexGrid *VsSearch;
    QPushButton *CmdSearchFrame;
    QPushButton *Command4;

signals:
    // The bill picked with Enter or a double click: its date as shown (dd/mm/yyyy) and its number.
    void billPicked(const QString &date, const QString &billNo);
    // Escape or an "X": the screen closes the frame (closeList()) when its boxes may lose the focus quietly.
    void closeAsked();

private:
    QPointer<QWidget> cameFrom;
};
