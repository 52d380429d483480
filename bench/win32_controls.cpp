// What each kind of control costs to make, for the Windows edition's start: four of a kind at a
// time in a hidden window, the median of several rounds, printed in milliseconds. Under Wine a
// drop-down box's list is a window of its own on the desktop, with an X window of its own, which
// the other kinds do not need.
//   usage: win32_controls.exe [ROUNDS]    (prints to the standard error)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

double milliseconds() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MEASUREITEM) {
        reinterpret_cast<MEASUREITEMSTRUCT *>(lParam)->itemHeight = 16;
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

struct Kind {
    const wchar_t *name;
    const wchar_t *windowClass;
    DWORD style;
    DWORD extendedStyle;
};

constexpr DWORD child = WS_CHILD | WS_VISIBLE;
// The window's own kinds first, then the others for comparison.
constexpr Kind kinds[] = {
    {L"label", L"Static", child | SS_LEFT, 0},
    {L"edit field", L"Edit", child | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
    {L"button", L"Button", child | BS_OWNERDRAW, 0},
    {L"drop-down list (marks)", L"ComboBox",
     child | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0},
    {L"drop-down box (K-point)", L"ComboBox", child | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
     0},
    {L"box whose list stays open", L"ComboBox", child | CBS_SIMPLE, 0},
    {L"list in the window", L"ListBox", child | WS_VSCROLL, 0},
    {L"list on the desktop", L"ListBox", WS_POPUP | WS_VSCROLL | WS_BORDER, 0},
};

constexpr int perRound = 4;

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    const int rounds = __argc > 1 ? std::max(1, _wtoi(__wargv[1])) : 9;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"Controls";
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(0, L"Controls", L"Controls", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300,
                                  nullptr, nullptr, instance, nullptr);
    std::fwprintf(stderr, L"%-28ls %10ls\n", L"made four at a time", L"median ms");
    for (const Kind &kind : kinds) {
        std::vector<double> times;
        for (int round = 0; round <= rounds; ++round) {
            HWND made[perRound] = {};
            const double start = milliseconds();
            for (int i = 0; i < perRound; ++i) {
                const bool popup = kind.style & WS_POPUP;
                made[i] = CreateWindowExW(
                    kind.extendedStyle, kind.windowClass, L"", kind.style, 10, 10, 60, 200, window,
                    popup ? nullptr : reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)),
                    instance, nullptr);
            }
            const double took = milliseconds() - start;
            for (HWND control : made)
                DestroyWindow(control);
            if (round > 0) // the first round also loads the kind's code
                times.push_back(took);
        }
        std::sort(times.begin(), times.end());
        std::fwprintf(stderr, L"%-28ls %10.1f\n", kind.name, times[times.size() / 2]);
    }
    DestroyWindow(window);
    return 0;
}
