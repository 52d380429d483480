#include "window/Unit1.h"
#include "window/application.h"
#include "window/command_line.h"
#include "window/config_folder.h"
#include "window/window_system.h"

#include <cstdlib>

int main(int argc, char *argv[]) {
    Application::identify();
    CommandLine commandLine(argc, argv);
    if (commandLine.answer()) // --help or --version: no window, no display needed
        return EXIT_SUCCESS;
    // Each says why on stderr when it fails.
    if (!windowSystem::choose(argc, argv) || (commandLine.configFolder() && !enterConfigFolder()))
        return EXIT_FAILURE;
    Application::prepare();
    Application app(argc, argv);
    if (!commandLine.acceptsRest(QCoreApplication::arguments()))
        return EXIT_FAILURE;
    TForm1 form;
    form.show();
    const int status = app.exec();
    return form.settingsSaved() ? status : EXIT_FAILURE;
}
