#pragma once

#include "win32/windows_api.h"

// The screen's dots per inch as the window needs them, on every Windows the program runs on
// (Windows 7 SP1 and later). Windows 10 version 1607 and later tell each monitor's dpi
// (GetDpiForWindow and its kin in user32.dll); an earlier system knows one dpi, the system's,
// which is then every window's (the manifest makes the program system-aware there). The
// per-monitor functions are looked up while the program runs, so that felvora.exe imports
// nothing that Windows 7 lacks and starts there.
namespace win32::dpi {

// user32's per-monitor functions, each null where the system lacks it.
struct PerMonitor {
    UINT(WINAPI *forWindow)(HWND) = nullptr;
    UINT(WINAPI *forSystem)() = nullptr;
    int(WINAPI *systemMetric)(int, UINT) = nullptr;
    BOOL(WINAPI *adjustWindowRect)(RECT *, DWORD, BOOL, DWORD, UINT) = nullptr;

    // The functions that the module (user32.dll for the program) exports.
    static PerMonitor from(HMODULE module);
};

// The dpi of the system and of a window, and the measures that follow from it, through the
// per-monitor functions where they are given and the system-wide ones otherwise.
class Screen {
public:
    explicit Screen(const PerMonitor &functions) : functions_(functions) {}

    UINT system() const;
    UINT window(HWND window) const;
    // GetSystemMetrics' measure at the given dpi.
    int systemMetric(int metric, UINT dpi) const;
    // Widens a client rectangle to the rectangle of a window of that style (no menu) around it.
    void adjustWindowRect(RECT &rect, DWORD style, DWORD extendedStyle, UINT dpi) const;

private:
    PerMonitor functions_;
};

// The running system's: user32's per-monitor functions where it has them.
const Screen &screen();

} // namespace win32::dpi
