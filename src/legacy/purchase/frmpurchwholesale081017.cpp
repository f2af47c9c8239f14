#include "frmpurchwholesale081017.h"

#include "earlierpurchaseconfig.h"

#include "platform/ui/datalist.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

FrmPurchWholeSale081017::FrmPurchWholeSale081017(QWidget *parent)
    : FrmPurchWholeSale(EarlierPurchaseConfig::config(), parent)
{
    TxtBarCode->hide();
    for (QLabel *l : findChildren<QLabel *>())
        if (l->buddy() == TxtBarCode) l->hide();
    // The packing typed on a line stays the line's own: the medicine master keeps its packing.
    onLeave(TxtPack, [] {});
}

void FrmPurchWholeSale081017::open(const QString &caption, const QString &listText)
{
    const bool wasLoaded = isLoaded();
    instance()->opened(caption, listText, wasLoaded);
}

void FrmPurchWholeSale081017::Form_Load()
{
    FrmPurchWholeSale::Form_Load();
    // Nothing can be typed until F2 (or F12) begins a bill.
    switchFields(false);
}

QList<QWidget *> FrmPurchWholeSale081017::entryFields() const
{
    QList<QWidget *> fields = FrmPurchWholeSale::entryFields();
    fields.removeAll(TxtBarCode);
    return fields;
}

bool FrmPurchWholeSale081017::eventFilter(QObject *o, QEvent *e)
{
    // A character typed in the supplier list runs the supplier check, as leaving the list does; the
    // arrow keys still move through the list.
    if (o == Dc1Party && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        const QString typed = k->text();
        if (!typed.isEmpty() && typed.at(0).isPrint() && !(k->modifiers() & Qt::ControlModifier)) {
            leave(Dc1Party);
            return true;
        }
    }
    return FrmPurchWholeSale::eventFilter(o, e);
}
