#pragma once
#include "billscreenconfig.h"

#include "platform/ui/formbase.h"

#include <QMap>

// Installs a bill screen configuration's key map on its screen: each key runs the screen's own routine
// for the key's action. A Ctrl+letter key answers whatever other shift keys are held with it; a
// function key does so too on a screen whose configuration says so; any other key answers exactly the
// modifiers the map gives. Keys whose action the screen has no routine for are left out. A key that
// leaves the line acts from whatever box holds the focus (leavesTheLine).
class BillScreenKeys
{
  public:
    using Routines = QMap<BillScreenConfig::Action, FormBase::Handler>;
    static void install(FormBase *form, const BillScreenConfig &config, const Routines &routines);
    // Installs fn for the map's keys with this key code and action (none when the map has no such key),
    // for a screen whose keys of one action do different work (F2 and Ctrl+A, F8 and Ctrl+T).
    static void install(FormBase *form, const BillScreenConfig &config, int key,
                        BillScreenConfig::Action action, const FormBase::Handler &fn);
    // Whether a key of this action leaves the line in the fields (a new bill, cancel, the search, a new
    // line, the bill change): on a bill screen it acts from any box, that box's leave step held back
    // (BillScreen::runFromAnyBox).
    static bool leavesTheLine(BillScreenConfig::Action action);
    // The keys every bill screen answers alike: F2/Ctrl+A a new bill, F3/Ctrl+S save, F4/Ctrl+C cancel,
    // F7/Ctrl+D delete, F12/Ctrl+I a new line in the bill, Ctrl+T the item master, Ctrl+B the bill change.
    static QList<BillScreenConfig::Key> standard();
};
