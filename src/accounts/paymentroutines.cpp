#include "paymentroutines.h"
#include "core/errors.h"
#include "frmpay.h"
#include "frmpayrecd.h"

namespace
{
template <class Screen> void on(void (PaymentRecordScreen::*step)())
{
    Trap::lastError(LastErrorTitle, [step] { (Screen::instance()->*step)(); });
}
} // namespace

void PayFieldsOn()
{
    on<frmpay>(&PaymentRecordScreen::FieldsOn);
}
void PayFieldsOff()
{
    on<frmpay>(&PaymentRecordScreen::FieldsOff);
}
void PayEditButtons()
{
    on<frmpay>(&PaymentRecordScreen::EditButtons);
}
void PayBrowseButtons()
{
    on<frmpay>(&PaymentRecordScreen::BrowseButtons);
}
void PayRecdFieldsOn()
{
    on<frmpayrecd>(&PaymentRecordScreen::FieldsOn);
}
void PayRecdFieldsOff()
{
    on<frmpayrecd>(&PaymentRecordScreen::FieldsOff);
}
void PayRecdEditButtons()
{
    on<frmpayrecd>(&PaymentRecordScreen::EditButtons);
}
void PayRecdBrowseButtons()
{
    on<frmpayrecd>(&PaymentRecordScreen::BrowseButtons);
}
