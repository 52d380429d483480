/*
 * Answers dpi questions through function pointers looked up in user32.dll, with the system-wide
 * calls in place of those that are null. PerMonitor::from fills the pointers, and Screen tests the
 * one it needs at each call. The rest of the program shares the one Screen that screen() builds.
 */
#include "win32/dpi.h"

namespace win32::dpi {

namespace {

// The cast through void (*)() avoids the compiler's warning about unlike function types. A null
// module or a name it does not export gives null.
template <typename Function> void lookUp(HMODULE module, const char *name, Function &function) {
    function =
        module
            ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)))
            : nullptr;
}

} // namespace

PerMonitor PerMonitor::from(HMODULE module) {
    PerMonitor functions;
    lookUp(module, "GetDpiForWindow", functions.forWindow);
    lookUp(module, "GetDpiForSystem", functions.forSystem);
    lookUp(module, "GetSystemMetricsForDpi", functions.systemMetric);
    lookUp(module, "AdjustWindowRectExForDpi", functions.adjustWindowRect);
    return functions;
}

UINT Screen::system() const {
    if (functions_.forSystem)
        return functions_.forSystem();
    HDC screen = GetDC(nullptr);
    const int dots = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dots > 0 ? static_cast<UINT>(dots) : 96;
}

UINT Screen::window(HWND window) const {
    // Without per-monitor functions every window has the system's dpi.
    return functions_.forWindow ? functions_.forWindow(window) : system();
}

int Screen::systemMetric(int metric, UINT dpi) const {
    if (functions_.systemMetric)
        return functions_.systemMetric(metric, dpi);
    const UINT systemDpi = system();
    const int measure = GetSystemMetrics(metric);
    // Scales from the system's dpi to the one asked for: 32 pixels at 96 dpi become 48 at 144.
    return dpi == systemDpi ? measure
                            : MulDiv(measure, static_cast<int>(dpi), static_cast<int>(systemDpi));
}

void Screen::adjustWindowRect(RECT &rect, DWORD style, DWORD extendedStyle, UINT dpi) const {
    if (functions_.adjustWindowRect)
        functions_.adjustWindowRect(&rect, style, FALSE, extendedStyle, dpi);
    else
        AdjustWindowRectEx(&rect, style, FALSE, extendedStyle);
}

const Screen &screen() {
    // Built at the first call, so the lookup runs once.
    static const Screen running(PerMonitor::from(GetModuleHandleW(L"user32.dll")));
    return running;
}

} // namespace win32::dpi
