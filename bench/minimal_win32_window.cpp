// The Win32 floor for the Windows edition's start-up benchmark: the least a Win32 program does to
// show a window of the same client size with a line of text in it, in the same font.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"Minimal";
    RegisterClassExW(&windowClass);
    constexpr DWORD style = WS_OVERLAPPEDWINDOW;
    RECT outer{0, 0, 210, 171};
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    HWND window =
        CreateWindowExW(0, L"Minimal", L"Felvora", style, 150, 80, outer.right - outer.left,
                        outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
    HWND line = CreateWindowExW(0, L"Static", L"Felvora", WS_CHILD | WS_VISIBLE, 10, 10, 190, 13,
                                window, nullptr, instance, nullptr);
    LOGFONTW font{};
    font.lfHeight = -11;
    lstrcpynW(font.lfFaceName, L"MS Sans Serif", LF_FACESIZE);
    SendMessageW(line, WM_SETFONT, reinterpret_cast<WPARAM>(CreateFontIndirectW(&font)), FALSE);
    ShowWindow(window, showCommand);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
