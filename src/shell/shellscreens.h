#pragma once

// Publishes the shell's own screens (setup, users, password change, backup) to the screen registry,
// so the menus open them by name like every other screen.
void registerShellScreens();
