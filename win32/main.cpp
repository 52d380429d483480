// The Windows edition's entry: the main window and its message loop.
#include "win32/Unit1.h"
#include "win32/windows_api.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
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
    return exitCode;
}
