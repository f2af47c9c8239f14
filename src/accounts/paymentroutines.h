#pragma once

// The switches of the two payment record screens, each loading its screen first when it is not loaded:
// the entry boxes on or off, the buttons of the edit or the browse state.
void PayFieldsOn();
void PayFieldsOff();
void PayEditButtons();
void PayBrowseButtons();
void PayRecdFieldsOn();
void PayRecdFieldsOff();
void PayRecdEditButtons();
void PayRecdBrowseButtons();
