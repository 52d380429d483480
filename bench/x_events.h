#pragma once

// What the benchmarks' watchers share: waiting for the next X event from the server while the
// program they started still runs.
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

// The next event; ends the watcher when the X server goes away or the program `child` ends before
// `awaited` happened. The caller frees the event.
inline xcb_generic_event_t *nextEvent(xcb_connection_t *x, pid_t child, const char *program,
                                      const char *awaited) {
    for (;;) {
        if (xcb_generic_event_t *event = xcb_poll_for_event(x))
            return event;
        if (xcb_connection_has_error(x)) {
            std::fprintf(stderr, "lost the X server\n");
            std::exit(1);
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "%s ended before it %s\n", program, awaited);
            std::exit(1);
        }
        pollfd connection{xcb_get_file_descriptor(x), POLLIN, 0};
        poll(&connection, 1, 100);
    }
}
