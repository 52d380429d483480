/*
 * Registers the main window's class, works out its outer size and sets its icons. The class gets
 * icons at the system's measures before a window exists; applyIcons then gives a window its own at
 * a given dpi.
 */
#include "win32/frame.h"

#include "form/layout.h"
#include "win32/controls.h"
#include "win32/dpi.h"
#include "win32/resource_ids.h"

#include <utility>

namespace win32::frame {

namespace {

// Loaded without LR_SHARED, so whoever holds the icon must destroy it.
HICON loadIcon(HINSTANCE instance, int size) {
    return static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(IDI_FELVORA), IMAGE_ICON, size, size, 0));
}

} // namespace

void registerClass(HINSTANCE instance, WNDPROC procedure, HBRUSH background) {
    WNDCLASSEXW windowClassInfo{};
    windowClassInfo.cbSize = sizeof windowClassInfo;
    windowClassInfo.lpfnWndProc = procedure;
    windowClassInfo.hInstance = instance;
    windowClassInfo.hIcon = loadIcon(instance, GetSystemMetrics(SM_CXICON));
    windowClassInfo.hIconSm = loadIcon(instance, GetSystemMetrics(SM_CXSMICON));
    windowClassInfo.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClassInfo.hbrBackground = background;
    windowClassInfo.lpszClassName = windowClass;
    RegisterClassExW(&windowClassInfo);
}

SIZE outerSize(UINT dots) {
    using form::layout::clientHeight;
    using form::layout::clientWidth;
    // Starts as the client area at the origin. The adjustment moves left and top below zero, so
    // the outer size is the difference of the edges.
    RECT outer{0, 0, scaled(clientWidth, dots), scaled(clientHeight, dots)};
    dpi::screen().adjustWindowRect(outer, style, 0, dots);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

void applyIcons(HWND window, HINSTANCE instance, UINT dots) {
    for (const auto &[which, metric] :
         {std::pair{ICON_SMALL, SM_CXSMICON}, std::pair{ICON_BIG, SM_CXICON}}) {
        HICON icon = loadIcon(instance, dpi::screen().systemMetric(metric, dots));
        // WM_SETICON hands back the icon it replaces, null if the window had none set. Destroying
        // it here keeps repeated dpi changes from leaking icons.
        if (HICON old = reinterpret_cast<HICON>(SendMessageW(
                window, WM_SETICON, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(icon))))
            DestroyIcon(old);
    }
}

} // namespace win32::frame
