#pragma once

#include "win32/windows_api.h"

// The main window's frame: its window class with the program's icon, its style, its size around
// the client area and its icons at a monitor's dpi.
namespace win32::frame {

inline constexpr const wchar_t *windowClass = L"TForm1";

// Sizable, with a system menu and a minimise box. It does not clip its children, as a dialog's
// does not: showing the window then erases the client area once, rather than each of the
// fourteen controls on its own before it paints.
inline constexpr DWORD style =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;

// Registers the window class, with the icons at the system's dpi.
void registerClass(HINSTANCE instance, WNDPROC procedure, HBRUSH background);

// The frame's size around the client area at the dpi.
SIZE outerSize(UINT dpi);

// Gives the window the icons at the dpi: the caption's and the taskbar's.
void applyIcons(HWND window, HINSTANCE instance, UINT dpi);

} // namespace win32::frame
