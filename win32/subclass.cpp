/*
 * Swaps a control's window procedure and keeps the earlier one in a window property, where
 * callPrevious and remove find it by the same key.
 */
#include "win32/subclass.h"

namespace win32::subclass {

void install(HWND control, WNDPROC procedure, const wchar_t *key) {
    const LONG_PTR previous =
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    SetPropW(control, key, reinterpret_cast<HANDLE>(previous));
}

LRESULT callPrevious(const wchar_t *key, HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto previous = reinterpret_cast<WNDPROC>(GetPropW(control, key));
    // With nothing kept under the key, the message gets the system's default handling.
    if (!previous)
        return DefWindowProcW(control, message, wParam, lParam);
    return CallWindowProcW(previous, control, message, wParam, lParam);
}

void remove(HWND control, const wchar_t *key) {
    // RemovePropW returns what it removed, so a second remove finds null and changes nothing.
    if (HANDLE previous = RemovePropW(control, key))
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
}

} // namespace win32::subclass
