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

QList<BillScreenConfig::Key> BillScreenKeys::standard()
{
    using A = BillScreenConfig::Action;
    const std::pair<int, A> functionKeys[] = {{Qt::Key_F2, A::NewBill},
                                              {Qt::Key_F3, A::SaveLine},
                                              {Qt::Key_F4, A::Cancel},
                                              {Qt::Key_F7, A::DeleteLine},
                                              {Qt::Key_F12, A::NewLine}};
    const std::pair<int, A> ctrlKeys[] = {{Qt::Key_A, A::NewBill},   {Qt::Key_S, A::SaveLine},
                                          {Qt::Key_C, A::Cancel},    {Qt::Key_D, A::DeleteLine},
                                          {Qt::Key_I, A::NewLine},   {Qt::Key_T, A::ItemMaster},
                                          {Qt::Key_B, A::ChangeBill}};
    QList<BillScreenConfig::Key> keys;
    for (const auto &[key, action] : functionKeys)
        keys.append({key, Qt::NoModifier, action});
    for (const auto &[key, action] : ctrlKeys)
        keys.append({key, Qt::ControlModifier, action});
    return keys;
}
