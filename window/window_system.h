#pragma once

// The window system the window is shown on, chosen before the application object exists.
namespace windowSystem {

// Chooses the window system. A platform the user names (-platform, QT_QPA_PLATFORM) stands.
// Otherwise the window goes to an X display where one is named (DISPLAY, -display), through
// XWayland in a Wayland session too, because Wayland gives a window no say over its position and
// the window is to open where it was closed; to Wayland itself where only Wayland is at hand.
// Where there is no display at all, or only a Wayland display that is not there or that Qt's
// Wayland platform plugin, not installed, would be needed for, says so in one line on stderr and
// returns false. An X display that is named but cannot be reached is Qt's to find (StartFailure).
bool choose(int argc, char **argv);

// Whether the window system tells a window where it stands on the screen (Wayland does not).
bool reportsWindowPosition();

} // namespace windowSystem
