#include "form2.h"
#include "core/sql.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

namespace
{
// Names compare as everywhere in the program, without regard to case; a name with a quote in it is a
// value like any other.
const char *const MarkItems =
    R"(UPDATE item SET COMP_NAME = 'Y' WHERE ITEM_NM IN (SELECT ITEM_NM FROM XITEM WHERE ITEM_NM IS NOT NULL))";
} // namespace

Form2::Form2(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setCaption(QStringLiteral("Form2"));
    resize(Twips::toPixels(4680), Twips::toPixels(3195));
}

void Form2::MarkXItems()
{
    Msg::show(QStringLiteral("Starting"));
    Sql::Transaction t;
    Sql::exec(MarkItems);
    t.commit();
    Msg::show(QStringLiteral("DONE"));
}
