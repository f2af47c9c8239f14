#pragma once
#include "platform/ui/formbase.h"
#include "platform/ui/screens.h"
#include "core/mdlkorvane.h"

#include <QStringList>

// Stands in for a screen another subsystem builds: registered under that screen's name, it opens the way
// the real one does (touch, then list text and caption, then show) and remembers what it was handed.
class FakeScreen : public FormBase, public SingleInstance<FakeScreen>
{
  public:
    explicit FakeScreen(QWidget *parent = nullptr) : FormBase(parent) { setCaption("Design Caption"); }

    static inline int loads = 0;
    static inline QString modeAtLoad, captionAtLoad;
    static inline QStringList modesAtOpen;
    static inline QString ExportRequestAtOpen;
    static inline OpenArgs lastArgs;
    static inline QString listText;

    static void reset()
    {
        loads = 0;
        modeAtLoad.clear();
        captionAtLoad.clear();
        modesAtOpen.clear();
        ExportRequestAtOpen.clear();
        lastArgs = {};
        listText.clear();
    }
    static void registerAs(const QString &name)
    {
        Screens::add(name, [](const OpenArgs &args) {
            modesAtOpen << MdlKorvane::EntryMode;
            ExportRequestAtOpen = MdlKorvane::ExportRequest;
            lastArgs = args;
            FakeScreen *s = instance();
            listText = args.listText;
            if (!args.caption.isEmpty()) s->setCaption(args.caption);
            s->showForm();
        });
    }

  protected:
    void Form_Load() override
    {
        ++loads;
        modeAtLoad = MdlKorvane::EntryMode;
        captionAtLoad = caption();
    }
};
