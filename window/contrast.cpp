#include "window/contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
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
