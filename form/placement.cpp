#include "form/placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace form {

namespace {

// The overlap of two spans, [a, a + aLength) and [b, b + bLength), in 64 bits: a stored
// position may be anywhere an integer reaches.
std::int64_t overlap(std::int64_t a, std::int64_t aLength, std::int64_t b, std::int64_t bLength) {
    return std::max<std::int64_t>(0, std::min(a + aLength, b + bLength) - std::max(a, b));
}

// How far a span lies from another, 0 when they overlap.
std::int64_t gap(std::int64_t a, std::int64_t aLength, std::int64_t b, std::int64_t bLength) {
    return std::max<std::int64_t>({0, b - (a + aLength), a - (b + bLength)});
}

// The place nearest to `at` from which the span fits into the screen's, or its start where it
// does not fit.
int fitted(int at, int length, int start, int screenLength) {
    const std::int64_t last = std::int64_t{start} + screenLength - length;
    return static_cast<int>(std::max<std::int64_t>(start, std::min<std::int64_t>(at, last)));
}

} // namespace

Position reachablePosition(Position stored, const Frame &frame, std::span<const Area> screens) {
    const int width = frame.width;
    const int height = frame.height;
    const int titleBar = frame.titleBar;
    const int grip = std::min(titleBarGrip, width);
    const int gripHeight = std::max(1, titleBar / 2);
    for (const Area &screen : screens) {
        if (overlap(stored.left, width, screen.left, screen.width) >= grip &&
            overlap(stored.top, titleBar, screen.top, screen.height) >= gripHeight)
            return stored;
    }
    // The nearest screen by the distance between the window's frame and the screen's area.
    const Area *nearest = nullptr;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (const Area &screen : screens) {
        const auto dx = static_cast<double>(gap(stored.left, width, screen.left, screen.width));
        const auto dy = static_cast<double>(gap(stored.top, height, screen.top, screen.height));
        const double distance = dx * dx + dy * dy;
        if (distance < nearestDistance) {
            nearest = &screen;
            nearestDistance = distance;
        }
    }
    if (!nearest)
        return stored;
    return {fitted(stored.left, width, nearest->left, nearest->width),
            fitted(stored.top, height, nearest->top, nearest->height)};
}

} // namespace form
