#pragma once

#include "window/controls.h"

// The window's colours, readable with any desktop theme: its own grey background, the fields in
// the desktop's colours for them, and text that reads on each.
void applyColours(QWidget *window, const Widgets &widgets);
