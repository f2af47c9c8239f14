#include "billscreenkeys.h"
#include "billscreen.h"

namespace
{
bool isFunctionKey(int key)
{
    return key >= Qt::Key_F1 && key <= Qt::Key_F35;
}

// Every modifier set under which the map's key answers.
QList<Qt::KeyboardModifiers> heldWith(const BillScreenConfig &config, const BillScreenConfig::Key &k)
{
    const bool anyShift =
        (k.modifiers & Qt::ControlModifier) || (config.functionKeysAnyModifier && isFunctionKey(k.key));
    if (!anyShift) return {k.modifiers};
    QList<Qt::KeyboardModifiers> sets;
    for (Qt::KeyboardModifiers extra :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier),
          Qt::ShiftModifier | Qt::ControlModifier, Qt::ShiftModifier | Qt::AltModifier,
          Qt::ControlModifier | Qt::AltModifier, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier}) {
        const Qt::KeyboardModifiers held = k.modifiers | extra;
        if (!sets.contains(held)) sets.append(held);
    }
    return sets;
}

void installOne(FormBase *form, const BillScreenConfig &config, const BillScreenConfig::Key &k,
                const FormBase::Handler &fn)
{
    // A key that leaves the line acts from whatever box holds the focus, whatever that box checks.
    auto *screen = qobject_cast<BillScreen *>(form);
    const FormBase::Handler run =
        screen && BillScreenKeys::leavesTheLine(k.action) ? screen->fromAnyBox(fn) : fn;
    for (Qt::KeyboardModifiers held : heldWith(config, k))
        form->onKey(k.key, held, run);
}
} // namespace

void BillScreenKeys::install(FormBase *form, const BillScreenConfig &config, const Routines &routines)
{
    for (const BillScreenConfig::Key &k : config.keys) {
        const auto routine = routines.constFind(k.action);
        if (routine != routines.constEnd()) installOne(form, config, k, *routine);
    }
}

void BillScreenKeys::install(FormBase *form, const BillScreenConfig &config, int key,
                             BillScreenConfig::Action action, const FormBase::Handler &fn)
{
    for (const BillScreenConfig::Key &k : config.keys)
        if (k.key == key && k.action == action) installOne(form, config, k, fn);
}

bool BillScreenKeys::leavesTheLine(BillScreenConfig::Action action)
{
    using A = BillScreenConfig::Action;
    return action == A::NewBill || action == A::Cancel || action == A::Search || action == A::NewLine ||
           action == A::ChangeBill;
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
