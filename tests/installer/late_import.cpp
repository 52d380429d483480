// A program that imports GetDpiForWindow, which Windows has only since Windows 10 version 1607:
// what tools/check-windows-imports must refuse.
#include <windows.h>

int main() {
    return static_cast<int>(GetDpiForWindow(GetDesktopWindow()) == 0);
}
