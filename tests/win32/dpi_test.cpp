// The window's dpi measures with user32's per-monitor functions and without them, as on
// Windows 7, where the program must compute the same sizes at the system's dpi.
#include "win32/dpi.h"

#include <gtest/gtest.h>

namespace {

// Shared by adjusted() and the direct call of AdjustWindowRectEx, whose results can be compared
// only for the same style.
constexpr DWORD frame =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// Asks GDI rather than the code under test, which gives the tests a reference of their own.
UINT systemDots() {
    HDC screen = GetDC(nullptr);
    const int dots = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dots);
}

// Grows a fixed client area of 210 by 171 to its window's rectangle, so results for different
// screens or dpi values differ only by the borders added.
RECT adjusted(const win32::dpi::Screen &screen, UINT dots) {
    RECT rect{0, 0, 210, 171};
    screen.adjustWindowRect(rect, frame, 0, dots);
    return rect;
}

TEST(Dpi, FindsThePerMonitorFunctionsInAUser32ThatHasThem) {
    const win32::dpi::PerMonitor found =
        win32::dpi::PerMonitor::from(GetModuleHandleW(L"user32.dll"));
    EXPECT_NE(found.forWindow, nullptr);
    EXPECT_NE(found.forSystem, nullptr);
    EXPECT_NE(found.systemMetric, nullptr);
    EXPECT_NE(found.adjustWindowRect, nullptr);
}

// kernel32 is loaded in every Windows process and exports none of these functions, so it can play
// a user32 that lacks them on any machine.
TEST(Dpi, FindsNoneWhereTheModuleLacksThem) {
    const win32::dpi::PerMonitor found =
        win32::dpi::PerMonitor::from(GetModuleHandleW(L"kernel32.dll"));
    EXPECT_EQ(found.forWindow, nullptr);
    EXPECT_EQ(found.forSystem, nullptr);
    EXPECT_EQ(found.systemMetric, nullptr);
    EXPECT_EQ(found.adjustWindowRect, nullptr);
}

TEST(Dpi, WithoutThemEveryMeasureIsTheSystemOne) {
    // An empty PerMonitor stands for a system without the functions, whatever the machine running
    // the test offers.
    const win32::dpi::Screen windows7{win32::dpi::PerMonitor{}};
    const UINT dots = systemDots();
    EXPECT_EQ(windows7.system(), dots);
    EXPECT_EQ(windows7.window(GetDesktopWindow()), dots);
    EXPECT_EQ(windows7.systemMetric(SM_CXICON, dots), GetSystemMetrics(SM_CXICON));
    // At twice the system's dpi the measure must double: a small icon of 16 pixels is expected as
    // 32.
    EXPECT_EQ(windows7.systemMetric(SM_CXSMICON, 2 * dots), 2 * GetSystemMetrics(SM_CXSMICON));
    RECT expected{0, 0, 210, 171};
    AdjustWindowRectEx(&expected, frame, FALSE, 0);
    const RECT rect = adjusted(windows7, dots);
    EXPECT_TRUE(EqualRect(&rect, &expected));
}

TEST(Dpi, WithAndWithoutThemTheSameSizesAtTheSystemDpi) {
    const win32::dpi::Screen perMonitor{
        win32::dpi::PerMonitor::from(GetModuleHandleW(L"user32.dll"))};
    const win32::dpi::Screen windows7{win32::dpi::PerMonitor{}};
    // The two are compared at the system's dpi only, where Windows' own per-monitor results and
    // the plain system ones should coincide.
    const UINT dots = windows7.system();
    EXPECT_EQ(perMonitor.system(), dots);
    for (const int metric : {SM_CXICON, SM_CXSMICON, SM_CYCAPTION, SM_CXFRAME})
        EXPECT_EQ(perMonitor.systemMetric(metric, dots), windows7.systemMetric(metric, dots))
            << "metric " << metric;
    const RECT withThem = adjusted(perMonitor, dots);
    const RECT without = adjusted(windows7, dots);
    EXPECT_TRUE(EqualRect(&withThem, &without));
}

// Stand-ins for the per-monitor functions, each with an answer of its own.
UINT WINAPI windowDots(HWND) {
    // Differs from the 144 of systemDotsOf144, so that mixing up the window's and the system's
    // function would show.
    return 192;
}
UINT WINAPI systemDotsOf144() {
    return 144;
}
int WINAPI metricTimesTen(int metric, UINT dots) {
    // Depends on both arguments, so a metric or dpi lost or changed on the way alters the result.
    return metric * 10 + static_cast<int>(dots);
}
BOOL WINAPI growByDots(RECT *rect, DWORD, BOOL, DWORD, UINT dots) {
    // Moves each side outward by the dpi: with 3, the rectangle 0, 0, 210, 171 becomes -3, -3,
    // 213, 174, the one expected below.
    InflateRect(rect, static_cast<int>(dots), static_cast<int>(dots));
    return TRUE;
}

TEST(Dpi, WithThemTheirAnswersAreTaken) {
    win32::dpi::PerMonitor functions;
    functions.forWindow = windowDots;
    functions.forSystem = systemDotsOf144;
    functions.systemMetric = metricTimesTen;
    functions.adjustWindowRect = growByDots;
    const win32::dpi::Screen screen{functions};
    EXPECT_EQ(screen.system(), 144u);
    // Any window will do here, as windowDots ignores its argument.
    EXPECT_EQ(screen.window(GetDesktopWindow()), 192u);
    EXPECT_EQ(screen.systemMetric(SM_CXICON, 120), SM_CXICON * 10 + 120);
    const RECT rect = adjusted(screen, 3);
    const RECT expected{-3, -3, 213, 174};
    EXPECT_TRUE(EqualRect(&rect, &expected));
}

} // namespace
