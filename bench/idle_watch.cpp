// Measures, from outside, what a program costs at rest: it starts the program, gives its window
// the keyboard focus or leaves it without, lets it sit without input, then counts over a span its
// wake-ups (the voluntary context switches of all its threads: each is a thread going back to
// sleep after something woke it) and its CPU time, and the same for the X server.
//   usage: idle_watch PROGRAM focused|unfocused X_SERVER_PID [IDLE_SECONDS [SPAN_SECONDS]]
//          (DISPLAY names an X server without a window manager; the program runs in a fresh
//          empty working directory; the defaults are 15 and 20 seconds)
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

#include "x_events.h"

namespace {

struct Cost {
    long long wakeUps = 0;
    long long cpuNs = 0;
};

// Summed over the process's threads: voluntary context switches from each thread's status, run
// time in nanoseconds from its scheduler statistics.
Cost costOf(pid_t pid) {
    Cost cost;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code missing;
    for (const auto &task : std::filesystem::directory_iterator(tasks, missing)) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                cost.wakeUps += std::atoll(line.c_str() + std::strlen("voluntary_ctxt_switches:"));
        std::ifstream schedstat(task.path() / "schedstat");
        long long runNs = 0;
        if (schedstat >> runNs)
            cost.cpuNs += runNs;
    }
    return cost;
}

// Waits until a top-level window of the program is mapped, and returns it.
xcb_window_t awaitMappedWindow(xcb_connection_t *x, pid_t child, const char *program) {
    for (;;) {
        xcb_generic_event_t *event = nextEvent(x, child, program, "showed a window");
        const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY &&
                            !reinterpret_cast<xcb_map_notify_event_t *>(event)->override_redirect;
        const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
        free(event);
        if (mapped)
            return window;
    }
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc < 4 || argc > 6 ||
        (std::strcmp(argv[2], "focused") != 0 && std::strcmp(argv[2], "unfocused") != 0)) {
        std::fprintf(stderr, "usage: %s PROGRAM focused|unfocused X_SERVER_PID [IDLE_S [SPAN_S]]\n",
                     argv[0]);
        return 2;
    }
    const std::string program = std::filesystem::absolute(argv[1]).string();
    const bool focused = std::strcmp(argv[2], "focused") == 0;
    const pid_t server = std::atoi(argv[3]);
    const int idleSeconds = argc > 4 ? std::atoi(argv[4]) : 15;
    const int spanSeconds = argc > 5 ? std::atoi(argv[5]) : 20;

    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    const std::filesystem::path workdir =
        std::filesystem::temp_directory_path() / ("felvora-idle-" + std::to_string(getpid()));
    std::filesystem::remove_all(workdir);
    std::filesystem::create_directories(workdir);
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(workdir.c_str()) != 0)
            _exit(126);
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }

    const xcb_window_t window = awaitMappedWindow(x, child, program.c_str());
    // As a window manager gives the focus, or takes it to the desktop.
    xcb_set_input_focus(x, XCB_INPUT_FOCUS_PARENT, focused ? window : root, XCB_CURRENT_TIME);
    free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    const Cost programBefore = costOf(child), serverBefore = costOf(server);
    std::this_thread::sleep_for(std::chrono::seconds(spanSeconds));
    const Cost programAfter = costOf(child), serverAfter = costOf(server);

    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    std::filesystem::remove_all(workdir);
    xcb_disconnect(x);

    std::printf("%-18s %-12s %8lld %9.2f %14lld %14.2f\n",
                std::filesystem::path(program).filename().c_str(),
                focused ? "focused" : "not focused", programAfter.wakeUps - programBefore.wakeUps,
                (programAfter.cpuNs - programBefore.cpuNs) / 1e6,
                serverAfter.wakeUps - serverBefore.wakeUps,
                (serverAfter.cpuNs - serverBefore.cpuNs) / 1e6);
    return 0;
}
