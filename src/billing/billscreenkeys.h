#pragma once
#include "billscreenconfig.h"

#include "platform/ui/formbase.h"

#include <QMap>

// Installs a bill screen configuration's key map on its screen: each key runs the screen's own routine
// for the key's action. A Ctrl+letter key answers whatever other shift keys are held with it; any other
// key answers exactly the modifiers the map gives. Keys whose action the screen has no routine for are
// left out.
class BillScreenKeys
{
  public:
    using Routines = QMap<BillScreenConfig::Action, FormBase::Handler>;
    static void install(FormBase *form, const QList<BillScreenConfig::Key> &keys, const Routines &routines);
    // The keys every bill screen answers alike: F2/Ctrl+A a new bill, F3/Ctrl+S save, F4/Ctrl+C cancel,
    // F7/Ctrl+D delete, F12/Ctrl+I a new line in the bill, Ctrl+T the item master, Ctrl+B the bill change.
    static QList<BillScreenConfig::Key> standard();
};
