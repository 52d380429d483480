/*
 * Plays one scenario through a driver: starts the window, performs the steps in order and compares
 * what the driver reports with the values each step gives. Controls can be read only while the
 * window is open, but the file's bytes and the exit status only once it has ended, so those come
 * last. A failed expectation does not stop the run; later steps act on whatever state is left.
 */
#include "scenario.h"
#include "tests/file_bytes.h"

#include <gtest/gtest.h>

namespace scenario {

namespace {

const char *actName(Act act) {
    switch (act) {
    case Act::look:
        return "look";
    case Act::type:
        return "type";
    case Act::choose:
        return "choose";
    case Act::enter:
        return "Enter";
    case Act::shiftEnter:
        return "Shift+Enter";
    case Act::click:
        return "click";
    case Act::close:
        return "close";
    }
    return "?";
}

// Only the first mark is replaced. A message without one, such as "" for no box, comes back
// unchanged.
std::string withFile(std::string message, const std::string &path) {
    const std::string mark = "{file}";
    if (const auto at = message.find(mark); at != std::string::npos)
        message.replace(at, mark.size(), path);
    return message;
}

// Bytes as a failure shows them.
std::string visible(const std::optional<std::string> &bytes) {
    return bytes ? test_files::visible(*bytes) : "<no file>";
}

void act(Driver &driver, const Step &step) {
    switch (step.act) {
    case Act::look:
        break;
    case Act::type:
        driver.type(step.control, step.text);
        break;
    case Act::choose:
        driver.choose(step.control, step.text);
        break;
    case Act::enter:
        driver.enter(false);
        break;
    case Act::shiftEnter:
        driver.enter(true);
        break;
    case Act::click:
        driver.click(step.control);
        break;
    case Act::close:
        driver.close();
        break;
    }
}

} // namespace

std::string nameOf(const Scenario &scenario) {
    std::string name;
    // The cast keeps isalnum defined for negative chars. "K-point 0" becomes "K_point_0", so names
    // that differ only in punctuation would collide.
    for (const char c : std::string_view(scenario.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

void PrintTo(const Scenario &scenario, std::ostream *out) {
    *out << scenario.name;
}

void run(Driver &driver, const Scenario &scenario) {
    driver.start(scenario);
    int number = 0;
    for (const Step &step : scenario.steps) {
        // Enter and close steps name no control, so their trace shows the default one, delka.
        SCOPED_TRACE(std::string("step ") + std::to_string(++number) + ": " + actName(step.act) +
                     " " + form::layout::controls[step.control].name + " \"" + step.text + "\"");
        act(driver, step);
        const bool open = driver.windowOpen();
        if (step.windowOpen) {
            EXPECT_EQ(open, *step.windowOpen);
        }
        if (step.errorBox) {
            EXPECT_EQ(driver.errorBox(), withFile(*step.errorBox, driver.filePath()));
        }
        // The error box is checked above this because a step that closes the window may still have
        // shown one.
        if (!open)
            continue;
        if (step.buttonEnabled) {
            EXPECT_EQ(driver.enabled(form::layout::VypBut), *step.buttonEnabled);
        }
        if (step.points) {
            EXPECT_EQ(driver.textOf(form::layout::body), *step.points);
        }
        if (step.shown) {
            EXPECT_EQ(driver.textOf(step.control), *step.shown);
        }
    }
    // A scenario that gives neither value is left with its window as the last step had it.
    if (scenario.fileAfter || scenario.exitStatus) {
        if (driver.windowOpen())
            driver.close();
        EXPECT_FALSE(driver.windowOpen()) << "the window did not close";
    }
    if (scenario.fileAfter) {
        EXPECT_EQ(visible(driver.fileBytes()), visible(scenario.fileAfter));
    }
    if (scenario.exitStatus) {
        EXPECT_EQ(driver.exitStatus(), scenario.exitStatus);
    }
}

} // namespace scenario
