// Measures, from outside, how long a program takes from exec until its window is mapped and
// first painted, and its peak resident memory, against one or more floor programs, in interleaved
// runs, and prints program / floor for each floor.
//   usage: startup_watch RUNS PROGRAM [--target=TIME,MEMORY] FLOOR_PROGRAM ...
//          (DISPLAY names an X server with no other clients; each program runs in a fresh empty
//          working directory; --target gives the ratios of painted time and peak memory that the
//          program aims at against the floor that follows, printed beside its ratios;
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
#include <utility>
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
    // The program, then the floors, each with the targets given before it.
    std::vector<std::string> paths;
    std::vector<std::string> targets;
    std::string target;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--target=", 0) == 0) {
            target = argument.substr(9);
            continue;
        }
        // Absolute, as each program starts in a directory of its own.
        paths.push_back(std::filesystem::absolute(argument).string());
        targets.push_back(std::exchange(target, std::string()));
    }
    if (argc < 2 || paths.size() < 2) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM [--target=TIME,MEMORY] FLOOR_PROGRAM ...\n",
                     argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::size_t count = paths.size();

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

    std::vector<std::vector<double>> mapped(count), painted(count), rss(count);
    for (int i = 0; i < runs; ++i) {
        for (std::size_t p = 0; p < count; ++p) {
            // Interleaved, each run starting one program later, so that drift hits all alike.
            const std::size_t which = (p + static_cast<std::size_t>(i)) % count;
            const Run run = measure(x, root, damage->first_event, paths[which].c_str());
            mapped[which].push_back(run.mappedMs);
            painted[which].push_back(run.paintedMs);
            rss[which].push_back(static_cast<double>(run.peakRssKb));
        }
    }

    const auto name = [&](std::size_t p) { return std::filesystem::path(paths[p]).filename(); };
    std::printf("%-36s %10s %10s %12s\n", "median of runs", "mapped ms", "painted ms",
                "peak RSS KiB");
    for (std::size_t p = 0; p < count; ++p)
        std::printf("%-36s %10.1f %10.1f %12.0f\n", name(p).c_str(), median(mapped[p]),
                    median(painted[p]), median(rss[p]));
    for (std::size_t p = 1; p < count; ++p) {
        const std::string label = "program / " + name(p).string();
        std::printf("%-36s %10.3f %10.3f %12.3f", label.c_str(),
                    median(mapped[0]) / median(mapped[p]), median(painted[0]) / median(painted[p]),
                    median(rss[0]) / median(rss[p]));
        const std::size_t comma = targets[p].find(',');
        if (comma != std::string::npos)
            std::printf("   target: painted <= %s, peak RSS <= %s",
                        targets[p].substr(0, comma).c_str(), targets[p].substr(comma + 1).c_str());
        std::printf("\n");
    }
    std::printf("(%d interleaved runs of each)\n", runs);
    if (std::getenv("STARTUP_WATCH_ALL")) {
        for (int i = 0; i < runs; ++i) {
            std::printf("run %2d  painted", i);
            for (std::size_t p = 0; p < count; ++p)
                std::printf(" %6.1f", painted[p][static_cast<std::size_t>(i)]);
            std::printf("  mapped");
            for (std::size_t p = 0; p < count; ++p)
                std::printf(" %6.1f", mapped[p][static_cast<std::size_t>(i)]);
            std::printf("  peak RSS");
            for (std::size_t p = 0; p < count; ++p)
                std::printf(" %6.0f", rss[p][static_cast<std::size_t>(i)]);
            std::printf("\n");
        }
    }
    xcb_disconnect(x);
    return 0;
}
