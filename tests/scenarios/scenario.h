#pragma once

// What a person does with the window and what must follow, apart from any toolkit: one table that
// every front end's driver runs through its real controls (and the form's tests through a view
// that is a table), with literal expected values.
#include "form/layout.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace scenario {

using form::layout::Control;

enum class Act {
    look,       // does nothing: what the window shows now
    type,       // selects the box's whole text and types `text` over it, key by key; into a list
                // that cannot be edited, types the keys with a short pause between them
    choose,     // chooses the list's item `text`, as a person does with the mouse
    enter,      // presses Enter in the focused control
    shiftEnter, // presses Shift+Enter
    click,      // clicks the control
    close,      // asks the window to close (its close box)
};

// One thing done, and what must hold afterwards; only what is given is checked.
struct Step {
    Act act;
    Control control = form::layout::delka; // what it is done to (typing, choosing, clicking)
    std::string text;
    std::optional<bool> buttonEnabled;
    std::optional<std::string> points;   // body's text
    std::optional<std::string> shown;    // the text of the step's control afterwards
    std::optional<std::string> errorBox; // the message of the box this step showed; "" for none.
                                         // "{file}" stands for the settings file's path
    std::optional<bool> windowOpen;      // after a close
};

struct Scenario {
    const char *name;
    std::string separator;                 // the decimal separator it is written for
    std::optional<std::string> fileBefore; // the settings file's bytes at start; none: no file
    bool refusing = false;                 // the settings file cannot be written
    std::vector<Step> steps;
    std::optional<std::string> fileAfter; // the bytes once the window has ended
    std::optional<int> exitStatus;        // once the window has ended
};

// The table.
const std::vector<Scenario> &scenarios();

// A front end's driver: the program started on a prepared settings file, a person's acts through
// the real controls, and what is seen.
class Driver {
public:
    virtual ~Driver() = default;
    // Starts the window under the scenario's settings file (or none, or one it cannot write).
    virtual void start(const Scenario &scenario) = 0;
    virtual void type(Control control, const std::string &text) = 0;
    virtual void choose(Control control, const std::string &item) = 0;
    virtual void enter(bool shift) = 0;
    virtual void click(Control control) = 0;
    virtual void close() = 0;

    virtual std::string textOf(Control control) = 0;
    virtual bool enabled(Control control) = 0;
    // The message of the error box that the last act showed, answered with OK; "" for none.
    virtual std::string errorBox() = 0;
    virtual bool windowOpen() = 0;
    // The settings file's path as the program's messages name it.
    virtual std::string filePath() = 0;
    // The settings file's bytes, once the window has ended; none when there is no file.
    virtual std::optional<std::string> fileBytes() = 0;
    virtual std::optional<int> exitStatus() = 0;
};

// Runs the scenario through the driver, with a GoogleTest expectation for each check.
void run(Driver &driver, const Scenario &scenario);

// The scenario's name as a test's name.
std::string nameOf(const Scenario &scenario);

// A scenario in a failure's report: its name.
void PrintTo(const Scenario &scenario, std::ostream *out);

} // namespace scenario
