#include "window/Unit1.h"
#include "window/application.h"
#include "window/command_line.h"
#include "window/config_folder.h"
#include "window/start_failure.h"
#include "window/window_system.h"

#include <cstdlib>
#include <optional>

int main(int argc, char *argv[]) {
    Application::identify();
    CommandLine commandLine(argc, argv);
    if (!commandLine.accepted()) // before any display is tried
        return EXIT_FAILURE;
    if (commandLine.answer()) // --help or --version: no window, no display needed
        return EXIT_SUCCESS;
    // Each says why on stderr when it fails.
    if (!windowSystem::choose(argc, argv) || (commandLine.configFolder() && !enterConfigFolder()))
        return EXIT_FAILURE;
    Application::prepare();
    std::optional<StartFailure> startFailure(std::in_place); // while the application starts
    Application app(argc, argv);
    startFailure.reset();
    TForm1 form;
    form.show();
    return app.exec();
}
