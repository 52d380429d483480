// The Windows edition's entry: the main window and its message loop.
#include "win32/Unit1.h"
#include "win32/windows_api.h"

#include <objbase.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // Screen readers' names for the controls go through COM.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int exitCode = 0;
    {
        TForm1 Form1(instance);
        Form1.show(showCommand);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (Form1.takesEnter(message) || IsDialogMessageW(Form1.window(), &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        exitCode = static_cast<int>(message.wParam);
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return exitCode;
}
