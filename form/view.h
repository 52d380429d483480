#pragma once

#include "form/layout.h"

#include <string>
#include <string_view>
#include <vector>

namespace form {

// Where the window stands: its frame's left and top edges on the screen.
struct Position {
    int left = 0;
    int top = 0;
    bool operator==(const Position &) const = default;
};

// A rectangle on the desktop, in the window system's pixels.
struct Area {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The window's frame: its outer size and its title bar's height.
struct Frame {
    int width = 0;
    int height = 0;
    int titleBar = 0;
};

// What the form asks of a window, whatever its toolkit. Each front end's TForm1 implements it
// over its own controls, made from the form's description; the tests implement it over a table.
// Nothing here fires an event of the user's. Texts are UTF-8.
class View {
public:
    // The control's text as it shows it: a box's, or a list's chosen item.
    virtual std::string textOf(layout::Control control) const = 0;
    // Gives the control a text of the program's own, which no typing rule shapes; a list chooses
    // the item of that text, where it has one.
    virtual void showText(layout::Control control, std::string_view text) = 0;
    // Gives a list its items, in their order, choosing none of them.
    virtual void fillList(layout::Control control, const std::vector<std::string> &items) = 0;
    // Selects the box's whole text, so that typing replaces it.
    virtual void selectWhole(layout::Control control) = 0;
    virtual void enableControl(layout::Control control, bool enabled) = 0;
    virtual bool controlEnabled(layout::Control control) const = 0;
    // Whether one of the window's drop-down lists is open.
    virtual bool listOpen() const = 0;
    // The error box over the window: modal, titled "Felvora", the error icon, one OK button.
    virtual void showFailure(std::string_view message) = 0;
    // One whole line for whoever started the program, where nobody would see a box.
    virtual void printLine(std::string_view line) = 0;
    // The decimal separator of the user's regional settings, as they are now.
    virtual std::string separator() const = 0;
    virtual Position windowPosition() const = 0;
    // Puts the window where the settings say it stood.
    virtual void placeWindow(Position position) = 0;
    // The work areas of the screens the window can stand on, and the window's frame: where the
    // window system knows them (none: the window stands where it was stored).
    virtual std::vector<Area> screens() const { return {}; }
    virtual Frame frame() const { return {}; }

protected:
    View() = default;
    View(const View &) = default;
    View &operator=(const View &) = default;
    ~View() = default;
};

} // namespace form
