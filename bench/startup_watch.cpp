// Measures, from outside, how long a program takes from exec until its window is mapped and
// first painted, and its peak resident memory, against a second program, in interleaved runs.
//   usage: startup_watch RUNS PROGRAM FLOOR_PROGRAM    (DISPLAY names an X server with no
//          other clients; each program runs in a fresh empty working directory;
//          STARTUP_WATCH_ALL=1 also prints every run)
// The X Damage extension reports the first drawing into the new window.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include "x_events.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double mappedMs = 0;
    double paintedMs = 0;
    long peakRssKb = 0;
};

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

Run measure(xcb_connection_t *x, xcb_window_t root, uint8_t damageEvent, const char *program) {
    const std::filesystem::path workdir =
        std::filesystem::temp_directory_path() / ("felvora-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(workdir);
    std::filesystem::create_directories(workdir);

    Run run;
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(workdir.c_str()) != 0)
            _exit(126);
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }

    // Damage is watched from the window's creation on, so that no early paint goes unseen.
    std::vector<xcb_window_t> watched;
    bool mapped = false;
    while (run.paintedMs == 0) {
        xcb_generic_event_t *event = nextEvent(x, child, program, "painted a window");
        const uint8_t type = event->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY) {
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
            const xcb_damage_damage_t damage = xcb_generate_id(x);
            xcb_damage_create(x, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(x);
            watched.push_back(damage);
        } else if (type == XCB_MAP_NOTIFY && !mapped) {
            mapped = true;
            run.mappedMs = millisecondsSince(start);
        } else if (type == damageEvent + XCB_DAMAGE_NOTIFY && mapped) {
            run.paintedMs = millisecondsSince(start);
        }
        free(event);
    }

    // Let the start-up settle, then end the program and read its peak memory.
    usleep(300 * 1000);
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.peakRssKb = usage.ru_maxrss;
    for (const xcb_damage_damage_t damage : watched)
        xcb_damage_destroy(x, damage);
    xcb_flush(x);
    // Drop what the dying window still reported.
    while (xcb_generic_event_t *late = xcb_poll_for_event(x))
        free(late);
    std::filesystem::remove_all(workdir);
    (void)root;
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM FLOOR_PROGRAM\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    // Absolute, as each program starts in a directory of its own.
    const std::string paths[2] = {std::filesystem::absolute(argv[2]).string(),
                                  std::filesystem::absolute(argv[3]).string()};
    const char *programs[2] = {paths[0].c_str(), paths[1].c_str()};

    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "the X server has no Damage extension\n");
        return 1;
    }
    xcb_discard_reply(x, xcb_damage_query_version(x, 1, 1).sequence);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    std::vector<double> mapped[2], painted[2], rss[2];
    for (int i = 0; i < runs; ++i) {
        for (int p = 0; p < 2; ++p) {
            // Interleaved, alternating which goes first, so that drift hits both alike.
            const int which = (i % 2) ? 1 - p : p;
            const Run run = measure(x, root, damage->first_event, programs[which]);
            mapped[which].push_back(run.mappedMs);
            painted[which].push_back(run.paintedMs);
            rss[which].push_back(static_cast<double>(run.peakRssKb));
        }
    }

    std::printf("%-28s %12s %12s %14s\n", "median of runs", "mapped ms", "painted ms",
                "peak RSS KiB");
    for (int p = 0; p < 2; ++p)
        std::printf("%-28s %12.1f %12.1f %14.0f\n",
                    std::filesystem::path(programs[p]).filename().c_str(), median(mapped[p]),
                    median(painted[p]), median(rss[p]));
    std::printf("%-28s %12.3f %12.3f %14.3f\n", "program / floor",
                median(mapped[0]) / median(mapped[1]), median(painted[0]) / median(painted[1]),
                median(rss[0]) / median(rss[1]));
    std::printf("(%d interleaved runs of each)\n", runs);
    if (std::getenv("STARTUP_WATCH_ALL"))
        for (int i = 0; i < runs; ++i)
            std::printf("run %2d  painted %6.1f %6.1f  mapped %6.1f %6.1f\n", i, painted[0][i],
                        painted[1][i], mapped[0][i], mapped[1][i]);
    xcb_disconnect(x);
    return 0;
}
