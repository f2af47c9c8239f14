#include "appevents.h"

AppEvents &AppEvents::instance()
{
    static AppEvents events;
    return events;
}
