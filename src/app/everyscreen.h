#pragma once

// Publishes the screens of every part of the program, so that the menus and the other screens open them by
// name, and adds the upgrade's follow-ups that those parts keep: what the program does before its first
// window opens.
void registerEveryScreen();
