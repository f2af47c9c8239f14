#pragma once
#include <QGroupBox>

class FlexGrid;
class QPushButton;
class SaleBillStore;

// The "Search" frame of a sale screen: the stored bills of one kind, one row per date and number;
// a double click hands the bill on to the screen to load.
class BillSearchFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit BillSearchFrame(QWidget *parent = nullptr);
    // Fills the list with the bills whose lines have this EntryType; false when there is none.
    bool fill(const SaleBillStore &store, const QString &entryType);

    FlexGrid *VsSearch;
    QPushButton *CmdSearchFrame;
    QPushButton *Command4;

signals:
    // The bill double-clicked: its date as shown (dd/mm/yyyy) and its number.
    void billPicked(const QString &date, const QString &billNo);
};
