#pragma once

#include "handlers/layout.h"

#include <string>
#include <string_view>

namespace handlers {

// Where the window stands: its frame's left and top edges on the screen.
struct Position {
    int left = 0;
    int top = 0;
};

// What the form's rules ask of a window, whatever its toolkit. Each window's TForm1 implements
// it over its own controls; the tests implement it over a table. Texts are UTF-8.
class View {
public:
    // The control's text as it shows it: a box's, or a list's chosen item.
    virtual std::string textOf(layout::Control control) const = 0;
    // Gives the control a text of the program's own, which no typing rule shapes and which fires
    // no change of the user's; a list chooses the item of that text, where it has one.
    virtual void showText(layout::Control control, std::string_view text) = 0;
    // Selects the box's whole text, so that typing replaces it.
    virtual void selectWhole(layout::Control control) = 0;
    virtual void enableControl(layout::Control control, bool enabled) = 0;
    virtual bool controlEnabled(layout::Control control) const = 0;
    // Whether one of the window's drop-down lists is open.
    virtual bool listOpen() const = 0;
    // The error box over the window: modal, titled "Felvora", the error icon, one OK button.
    virtual void showFailure(std::string_view message) = 0;
    // One line for whoever started the program, where nobody would see a box.
    virtual void printLine(std::string_view line) = 0;
    // The decimal separator of the user's regional settings.
    virtual std::string separator() const = 0;
    virtual Position windowPosition() const = 0;
    // Puts the window where the settings file says it stood.
    virtual void placeWindow(Position position) = 0;

protected:
    View() = default;
    View(const View &) = default;
    View &operator=(const View &) = default;
    ~View() = default;
};

} // namespace handlers
