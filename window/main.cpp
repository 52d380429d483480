#include "form/command_line.h"
#include "window/Unit1.h"
#include "window/application.h"
#include "window/message.h"
#include "window/start_failure.h"
#include "window/window_system.h"

#include "settings/file_system.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Qt's standard options that the application object and its X platform take up, with a value or
// without one: known here so that they are neither refused nor taken for the program's own.
constexpr std::string_view qtOptionsWithValue[] = {"platform",
                                                   "platformpluginpath",
                                                   "platformtheme",
                                                   "plugin",
                                                   "qwindowgeometry",
                                                   "geometry",
                                                   "qwindowtitle",
                                                   "title",
                                                   "qwindowicon",
                                                   "icon",
                                                   "session",
                                                   "style",
                                                   "stylesheet",
                                                   "display",
                                                   "name",
                                                   "visual",
                                                   "qmljsdebugger"};
constexpr std::string_view qtFlags[] = {"reverse", "testability", "widgetcount",
                                        "nograb",  "dograb",      "sync"};
constexpr form::ToolkitOptions qtOptions{
    qtOptionsWithValue, qtFlags,
    "Qt's standard options, such as -style, -stylesheet and -platform, are taken as well."};

void print(const std::string &text) {
    std::fputs(QString::fromStdString(text).toLocal8Bit().constData(), stdout);
}

} // namespace

int main(int argc, char *argv[]) {
    Application::identify();
    // Before the application object exists: a refusal is then in English whatever the locale,
    // before any display is tried; --help and --version need no display.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdString());
    const form::CommandLine commandLine(arguments, qtOptions, "felvora",
                                        "$XDG_CONFIG_HOME/felvora (~/.config/felvora)");
    switch (commandLine.action()) {
    case form::CommandLine::Action::refuse:
        printMessage(QString::fromStdString(commandLine.text()));
        return EXIT_FAILURE;
    case form::CommandLine::Action::help:
    case form::CommandLine::Action::version:
        print(commandLine.text());
        return EXIT_SUCCESS;
    case form::CommandLine::Action::run:
        break;
    }
    if (!windowSystem::choose(argc, argv)) // says why on stderr
        return EXIT_FAILURE;
    if (commandLine.configFolder()) {
        if (const auto reason = settings::file_system::enterConfigFolder()) {
            printMessage(QString::fromStdString(*reason));
            return EXIT_FAILURE;
        }
    }
    Application::prepare();
    std::optional<StartFailure> startFailure(std::in_place); // while the application starts
    Application app(argc, argv);
    startFailure.reset();
    TForm1 form;
    form.show();
    const int status = app.exec();
    return form.settingsSaved() ? status : EXIT_FAILURE;
}
