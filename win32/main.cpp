// The Windows edition's entry: the main window and its message loop.
#include "settings/file_system.h"
#include "win32/Unit1.h"
#include "win32/error_box.h"
#include "win32/text.h"
#include "win32/windows_api.h"

#include <cstdlib>
#include <string>

namespace {

// The one option: --config-folder, which the Start-menu shortcut passes so that the settings
// live in the user's own folder (%APPDATA%\Felvora) rather than where the program was started.
// Any other argument is refused in the error box.
bool enterFolderFromCommandLine() {
    // The C runtime has already split the command line by Windows' rules (__wargv), so that
    // shell32, whose CommandLineToArgvW would do the same, is not loaded at every start.
    const int count = __argc;
    wchar_t **arguments = __wargv;
    bool accepted = true;
    bool configFolder = false;
    for (int i = 1; i < count && accepted; ++i) {
        if (std::wstring(arguments[i]) == L"--config-folder")
            configFolder = true;
        else {
            showFailure(nullptr, "Unknown option '" + text::utf8(arguments[i]) + "'");
            accepted = false;
        }
    }
    if (accepted && configFolder) {
        if (const auto reason = settings::file_system::enterConfigFolder()) {
            showFailure(nullptr, *reason);
            accepted = false;
        }
    }
    return accepted;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    if (!enterFolderFromCommandLine())
        return 1;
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
