#include "window/colours.h"

#include "window/contrast.h"

#include <QApplication>
#include <QPalette>
#include <functional>

namespace {

using namespace form::layout;

using GroupColour = std::function<QColor(QPalette::ColorGroup)>;

// The same colour in each colour group.
GroupColour fixedColour(const QColor &colour) {
    return [colour](QPalette::ColorGroup) { return colour; };
}

// One of the desktop's system colours for the control, in each colour group.
GroupColour systemColour(const QWidget *control, QPalette::ColorRole role) {
    return [desktop = QApplication::palette(control), role](QPalette::ColorGroup group) {
        return desktop.color(group, role);
    };
}

// Fills a role of a control with a colour and gives the text drawn over it the desktop's text
// colour where that reads on it, a colour that does otherwise: a dark desktop theme's light text
// would vanish on the window's light background.
void fill(QWidget *control, QPalette::ColorRole role, const GroupColour &colour,
          QPalette::ColorRole textRole) {
    const QPalette desktop = QApplication::palette(control);
    QPalette palette = control->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor filled = colour(group);
        palette.setColor(group, role, filled);
        const QColor text = desktop.color(group, textRole);
        palette.setColor(group, textRole,
                         group == QPalette::Disabled ? greyedOn(filled, text)
                                                     : readableOn(filled, text));
    }
    control->setPalette(palette);
}

// The desktop's colour of that name, as Qt's palette calls it.
QPalette::ColorRole systemRole(Fill fill) {
    switch (fill) {
    case Fill::buttonHighlight:
        return QPalette::Light;
    case Fill::threeDLight:
        return QPalette::Midlight;
    case Fill::buttonFace:
        return QPalette::Button;
    case Fill::window:
    case Fill::background:
        break;
    }
    return QPalette::Base;
}

} // namespace

void applyColours(QWidget *window, const Widgets &widgets) {
    fill(window, QPalette::Window, fixedColour({background.red, background.green, background.blue}),
         QPalette::WindowText);
    // The fields, the drop-down rows of the lists too, in the desktop's colours for them.
    for (const ControlLayout &control : controls) {
        const Fill filled = fillOf(control.kind);
        if (filled == Fill::background)
            continue;
        const bool button = control.kind == Kind::button;
        QWidget *made = widgets[control.control];
        fill(made, button ? QPalette::Button : QPalette::Base,
             systemColour(made, systemRole(filled)),
             button ? QPalette::ButtonText : QPalette::Text);
    }
}
