#include "window/contrast.h"

#include <algorithm>

namespace {

// t to the power 2.4 for t in (0, 1]: t squared times the fifth root of t squared, found by
// Newton's method from above (the root is at most 1). The C library's pow would bring its tables
// into memory at start for this alone.
double toThePower2Point4(double t) {
    const double square = t * t;
    double root = 1;
    for (;;) {
        const double next = (4 * root + square / (root * root * root * root)) / 5;
        if (next >= root)
            return square * root;
        root = next;
    }
}

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : toThePower2Point4((channel + 0.055) / 1.055);
}

double luminance(const QColor &colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

// Black or white, whichever stands out more on the background.
QColor extremeOn(const QColor &background) {
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}

QColor mixed(const QColor &from, const QColor &to, int percent) {
    const auto channel = [percent](int a, int b) { return a + (b - a) * percent / 100; };
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()));
}

} // namespace

double contrastRatio(const QColor &first, const QColor &second) {
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readableOn(const QColor &background, const QColor &text) {
    return contrastRatio(background, text) >= readableText ? text : extremeOn(background);
}

QColor greyedOn(const QColor &background, const QColor &text) {
    if (contrastRatio(background, text) >= readableGreyed)
        return text;
    const QColor extreme = extremeOn(background);
    for (int percent = 5; percent < 100; percent += 5) {
        const QColor moved = mixed(text, extreme, percent);
        if (contrastRatio(background, moved) >= readableGreyed)
            return moved;
    }
    return extreme;
}
