#pragma once
#include <QObject>
#include <QString>

// Notifications between screens of different subsystems that must not know each other.
class AppEvents : public QObject {
    Q_OBJECT
public:
    static AppEvents &instance();

signals:
    // The item master saved a medicine while a purchase or wholesale screen had opened it.
    void itemSavedForPurchase(const QString &itemName);
    // The shop's own details were saved (shop values reloaded).
    void shopDetailsSaved();
    // A purchase screen finished a bill or left its entry fields: the browse buttons of the oldest
    // retail sale screen are set again.
    void saleBrowseButtonsAsked();
    // A payment screen cancelled or moved to another record: the fields of the oldest retail sale screen
    // are switched off again.
    void saleFieldsOffAsked();
    // A purchase screen finished a sample or return bill: the earlier purchase screen shows this text
    // ("Sample", "Return") in its bill-type list.
    void earlierPurchaseListTextAsked(const QString &text);
    // The oldest purchase screen switches the purchase screen's entry fields on or off.
    void purchaseFieldsAsked(bool on);
};
