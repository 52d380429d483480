#pragma once

#include "win32/windows_api.h"

// Gives a control the name that screen readers announce for it (Microsoft Active Accessibility's
// annotation), where the label before it in z-order is not its name: the three marks lists share
// one label and are told apart by "První/Druhá/Třetí známka za styl". Needs COM on the thread.
// Tells whether the system took the name.
bool nameForScreenReaders(HWND control, const wchar_t *name);
