#include "window/Unit1.h"
#include "window/application.h"
#include "window/command_line.h"
#include "window/start_failure.h"
#include "window/window_system.h"

#include "settings/file_system.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

int main(int argc, char *argv[]) {
    Application::identify();
    CommandLine commandLine(argc, argv);
    if (!commandLine.accepted()) // before any display is tried
        return EXIT_FAILURE;
    if (commandLine.answer()) // --help or --version: no window, no display needed
        return EXIT_SUCCESS;
    if (!windowSystem::choose(argc, argv)) // says why on stderr
        return EXIT_FAILURE;
    if (commandLine.configFolder()) {
        if (const auto reason = settings::file_system::enterConfigFolder()) {
            std::fprintf(stderr, "felvora: %s\n", reason->c_str());
            return EXIT_FAILURE;
        }
    }
    Application::prepare();
    std::optional<StartFailure> startFailure(std::in_place); // while the application starts
    Application app(argc, argv);
    startFailure.reset();
    TForm1 form;
    form.show();
    return app.exec();
}
