#pragma once

#include <QFont>

// The font of every control: FreeSans, 11 pixels, regular. Every property of it is set, so that a
// widget given it keeps it whole when a desktop theme changes the application's font.
QFont windowFont();
