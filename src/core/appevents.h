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
};
