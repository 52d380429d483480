// The Windows edition's entry: the command line, the main window and its message loop.
#include "form/command_line.h"
#include "form/messages.h"
#include "settings/file_system.h"
#include "text/wide.h"
#include "win32/Unit1.h"
#include "win32/error_box.h"
#include "win32/windows_api.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// The command line's answer, or nothing when the window is to open: --help, /? and --version in
// a message box, as Windows programs do, a refusal in the error box; --config-folder, which the
// Start-menu shortcut passes, makes the user's own folder the working directory.
std::optional<int> answerCommandLine() {
    // The C runtime has already split the command line by Windows' rules (__wargv), so that
    // shell32, whose CommandLineToArgvW would do the same, is not loaded at every start.
    std::vector<std::string> arguments;
    for (int i = 1; i < __argc; ++i)
        arguments.push_back(text::wide::toUtf8(__wargv[i]));
    const form::CommandLine commandLine(arguments, {}, "felvora.exe", "%APPDATA%\\Felvora");
    switch (commandLine.action()) {
    case form::CommandLine::Action::run:
        break;
    case form::CommandLine::Action::help:
    case form::CommandLine::Action::version:
        win32::showAnswer(commandLine.text());
        return EXIT_SUCCESS;
    case form::CommandLine::Action::refuse:
        win32::showError(nullptr, commandLine.text());
        return EXIT_FAILURE;
    }
    if (commandLine.configFolder()) {
        if (const auto reason = settings::file_system::enterConfigFolder()) {
            win32::showError(nullptr, form::withFullStop(*reason));
            return EXIT_FAILURE;
        }
    }
    return std::nullopt;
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
            if (Form1.takesKey(message) || IsDialogMessageW(Form1.window(), &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        exitCode = static_cast<int>(message.wParam);
    }
    return exitCode;
}
