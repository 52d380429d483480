#pragma once

#include "win32/windows_api.h"

namespace win32 {

// Gives a control the name that screen readers announce for it (Microsoft Active Accessibility's
// annotation, which UI Automation reads too), where the label before it in z-order is not its
// name: the three marks lists share one label and are told apart by "První/Druhá/Třetí známka za
// styl". The name is given when an accessibility client first asks the control for its object
// (WM_GETOBJECT), before it reads the name, so that a start with no screen reader loads no COM.
// The name must live as long as the control.
void nameForScreenReaders(HWND control, const wchar_t *name);

} // namespace win32
