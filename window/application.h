#pragma once

#include <QApplication>

// The application object: its title "Felvora", the classic look and font, and the last stop for
// a failure that escaped a handler.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);

    // Settings that must be made before the application object exists; call first.
    static void prepare();

    // Wayland gives windows no say over their position; where XWayland is at hand, the window
    // runs through it so that it opens where it was closed. Call before the application exists.
    static void preferXWayland();

    bool notify(QObject *receiver, QEvent *event) override;
};
