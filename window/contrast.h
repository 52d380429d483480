#pragma once

#include <QColor>

// Contrast between two colours as the ratio of their relative luminances (each plus 0.05), from
// 1 (the same) to 21 (black on white).
double contrastRatio(const QColor &first, const QColor &second);

constexpr double readableText = 4.5;   // what text needs to be read with ease
constexpr double readableGreyed = 3.0; // a disabled control's caption: greyed, still legible

// A colour for text on the background: the given one when it reaches readableText there;
// otherwise black or white, whichever the background sets off better.
QColor readableOn(const QColor &background, const QColor &text);

// A colour for a greyed caption on the background: the given one when it reaches readableGreyed
// there; otherwise that colour moved towards black or white just far enough to reach it.
QColor greyedOn(const QColor &background, const QColor &text);
