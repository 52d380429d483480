// The Windows edition's entry: the main window and its message loop.
#include "settings/file_system.h"
#include "win32/Unit1.h"
#include "win32/error_box.h"
#include "win32/text.h"
#include "win32/windows_api.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// What --help and /? show, as Windows programs do, in a message box.
constexpr wchar_t usage[] =
    L"felvora.exe [--config-folder]\n"
    L"felvora.exe --help | /? | --version\n"
    L"\n"
    L"Points calculator for one ski jump.\n"
    L"\n"
    L"--config-folder\tKeeps the settings file Felvora.ini in %APPDATA%\\Felvora, made when "
    L"missing, rather than in the current folder.\n"
    L"--help, -h, /?\tShows this help.\n"
    L"--version, -v\tShows the program's version.";

void showAnswer(const std::wstring &text) {
    MessageBoxW(nullptr, text.c_str(), L"Felvora", MB_ICONINFORMATION | MB_OK);
}

// The one option that starts the window: --config-folder, which the Start-menu shortcut passes
// so that the settings live in the user's own folder (%APPDATA%\Felvora) rather than where the
// program was started. --help, /? and --version are answered in a message box; any other argument
// is refused in the error box. Nothing when the window is to open, otherwise the exit status.
std::optional<int> answerCommandLine() {
    // The C runtime has already split the command line by Windows' rules (__wargv), so that
    // shell32, whose CommandLineToArgvW would do the same, is not loaded at every start.
    const int count = __argc;
    wchar_t **arguments = __wargv;
    std::optional<int> exitStatus;
    bool configFolder = false;
    for (int i = 1; i < count && !exitStatus; ++i) {
        const std::wstring argument = arguments[i];
        if (argument == L"--config-folder") {
            configFolder = true;
        } else if (argument == L"--help" || argument == L"-h" || argument == L"/?") {
            showAnswer(usage);
            exitStatus = 0;
        } else if (argument == L"--version" || argument == L"-v") {
            showAnswer(L"Felvora " + text::wide::fromUtf8(FELVORA_VERSION));
            exitStatus = 0;
        } else {
            showFailure(nullptr, "Unknown option '" + text::wide::toUtf8(argument) + "'");
            exitStatus = 1;
        }
    }
    if (!exitStatus && configFolder) {
        if (const auto reason = settings::file_system::enterConfigFolder()) {
            showFailure(nullptr, *reason);
            exitStatus = 1;
        }
    }
    return exitStatus;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    if (const auto exitStatus = answerCommandLine())
        return *exitStatus;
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
