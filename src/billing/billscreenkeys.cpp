#include "billscreenkeys.h"

void BillScreenKeys::install(FormBase *form, const QList<BillScreenConfig::Key> &keys,
                             const Routines &routines)
{
    for (const BillScreenConfig::Key &k : keys) {
        const auto routine = routines.constFind(k.action);
        if (routine == routines.constEnd()) continue;
        if (!(k.modifiers & Qt::ControlModifier)) {
            form->onKey(k.key, k.modifiers, *routine);
            continue;
        }
        for (Qt::KeyboardModifiers extra :
             {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
              Qt::KeyboardModifiers(Qt::AltModifier), Qt::ShiftModifier | Qt::AltModifier})
            form->onKey(k.key, k.modifiers | extra, *routine);
    }
}
