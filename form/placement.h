#pragma once

#include "form/view.h"

#include <span>

namespace form {

// How much of the title bar must show on one screen for a person to take the window by it.
inline constexpr int titleBarGrip = 40;

// Where the window opens, given where it was stored, its frame and the screens' work areas: as
// stored when at least titleBarGrip pixels of its title bar's
// width (and half its height) show on one screen; otherwise whole on the screen nearest to it,
// as near to the stored place as it fits. No screens known: as stored.
Position reachablePosition(Position stored, const Frame &frame, std::span<const Area> screens);

} // namespace form
