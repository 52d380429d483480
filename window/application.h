#pragma once

#include <QApplication>

// The application object: the program's name and version, the classic look and font, and the
// screen readers' view of the program's own widgets.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);

    // The program's name "felvora", its title "Felvora", its version and its desktop entry; may
    // be called before the application object exists.
    static void identify();

    // Settings that must be made before the application object exists; call first.
    static void prepare();
};
