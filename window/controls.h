#pragma once

#include "form/layout.h"

#include <QWidget>
#include <array>

// The Qt control for each of the form's controls, made from its description: the kind's widget
// at its place, under its name, with its caption, list, typing rule, focus and start state.
using Widgets = std::array<QWidget *, form::layout::controlCount>;

// Makes the fourteen controls in the window, in the description's order, with the tab order and
// the labels' buddies.
Widgets makeControls(QWidget *window);
