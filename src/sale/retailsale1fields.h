#pragma once

// The four routines that switch the retail sale screen's fields and buttons between entering and
// browsing. Each acts on that screen (loading it, unshown, when it is not loaded); the earlier retail
// sale screens call them too.
namespace MdlKorvane {
void RetailSale1FieldsOn();
void RetailSale1FieldsOff();
void RetailSale1EditButtons();
void RetailSale1BrowseButtons();
} // namespace MdlKorvane
