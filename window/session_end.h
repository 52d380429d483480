#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// The end of the session, which no close of the window announces: a logout (the session manager
// asks the program to save its data), SIGTERM (logout, `systemctl --user stop`, `kill`), SIGHUP
// (the terminal went away) or SIGINT (Ctrl+C). The save runs as a close would run it, and a
// signal then ends the event loop; the application's end (aboutToQuit) saves as well. The signal
// reaches the event loop through a pipe, as nothing else may run in a signal handler. The first
// of several objects alive at once takes the signals; its end gives them their earlier actions
// back.
class SessionEnd : public QObject {
public:
    SessionEnd(std::function<void()> save, QObject *parent);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd &) = delete;
    SessionEnd &operator=(const SessionEnd &) = delete;

private:
    std::function<void()> save_;
    QSocketNotifier *notifier_ = nullptr;
};
