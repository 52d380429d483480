#include "window/session_end.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT};

int pipeEnds[2] = {-1, -1}; // [0] read by the event loop, [1] written by the signal handler

void signalArrived(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

struct sigaction before[std::size(endingSignals)]; // the actions to give back

// Catches the signals; one that was ignored when the program started (as a shell ignores SIGINT
// for a program it starts in the background) stays ignored.
void catchSignals() {
    struct sigaction action = {};
    action.sa_handler = signalArrived;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
        sigaction(endingSignals[i], nullptr, &before[i]);
        if (before[i].sa_handler != SIG_IGN)
            sigaction(endingSignals[i], &action, nullptr);
    }
}

void giveSignalsBack() {
    for (std::size_t i = 0; i < std::size(endingSignals); ++i)
        sigaction(endingSignals[i], &before[i], nullptr);
}

} // namespace

SessionEnd::SessionEnd(std::function<void()> save, QObject *parent)
    : QObject(parent), save_(std::move(save)) {
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager &) { save_(); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { save_(); });
    if (pipeEnds[0] >= 0)
        return; // another object has the signals
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0)
        return; // the signals keep their default actions
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [] {
        char bytes[16];
        while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
        }
        // Not quit(), which would close the window as the user does, error box and all; the
        // application's end (aboutToQuit) saves.
        QCoreApplication::exit(EXIT_SUCCESS);
    });
    catchSignals();
}

SessionEnd::~SessionEnd() {
    if (!notifier_)
        return;
    giveSignalsBack();
    delete notifier_;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}
