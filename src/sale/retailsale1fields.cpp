#include "retailsale1fields.h"
#include "frmretailsale_1.h"

#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/maskedbox.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPushButton>

namespace MdlKorvane {

namespace {
void switchFields(bool on)
{
    Trap::lastError(LastErrorTitle, [on] {
        auto *f = frmretailsale_1::instance();
        const BillScreen::QuietFocus quiet(f);
        const QList<QWidget *> both{f->TxtBarCode, f->TxtSaltName, f->Dc3Item, f->TxtBatchNo_Mannual,
                                    f->TxtExpMthYear, f->txtqty, f->TxtMrp, f->txtrate, f->TxtDisc_per,
                                    f->Dc1Party, f->DcDoctor, f->List1};
        for (QWidget *w : both) w->setEnabled(on);
        if (on) {
            f->DcBatchNo->setEnabled(true);
        } else {
            for (QWidget *w : {static_cast<QWidget *>(f->Txtdt), static_cast<QWidget *>(f->txtdoc_no),
                               static_cast<QWidget *>(f->txtpack), static_cast<QWidget *>(f->TxtVat_Per)})
                w->setEnabled(false);
        }
    });
}

void switchButtons(bool editing)
{
    Trap::lastError(LastErrorTitle, [editing] {
        auto *f = frmretailsale_1::instance();
        for (QPushButton *b : {f->cmdadd, f->cmdsearch, f->cmdclose, f->Cmdeditmore, f->Cmdprint, f->cmdmass})
            b->setEnabled(!editing);
        // Editing stored lines is the administrator's alone, whichever routine switches the buttons.
        f->cmdedit->setEnabled(!editing && IsAdmin());
        for (QPushButton *b : {f->cmdsave, f->cmdcan, f->CMDMORE}) b->setEnabled(editing);
    });
}
} // namespace

void RetailSale1FieldsOn() { switchFields(true); }
void RetailSale1FieldsOff() { switchFields(false); }
void RetailSale1EditButtons() { switchButtons(true); }
void RetailSale1BrowseButtons() { switchButtons(false); }

} // namespace MdlKorvane
