#pragma once

// How a fuzz target reports what it found: the reason on standard error, then an abort that
// libFuzzer records together with the input.

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void finding(const char *what) {
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}
