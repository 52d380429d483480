/*
 * Holds the scenarios as literal data, with small builders that turn one act and its expected
 * results into a Step. A builder fills in only the fields it is about, and a field left without a
 * value is not checked, whereas an empty string is checked as empty. Steps within a scenario build
 * on each other, since typed values, chosen marks and shown points carry over to the next step.
 * Each scenario gives its own separator and, if it needs one, the settings file it starts from, so
 * the rows do not depend on each other.
 */
#include "scenario.h"

namespace scenario {

namespace {

using namespace form::layout;

// The settings file a first run leaves, in Windows-1250 with CRLF line ends.
const std::string firstRunFile = "[nastaven\xED]\r\nlev\xFD okraj okna=150\r\n"
                                 "horn\xED okraj okna=80\r\nkritick\xFD bod=120\r\n"
                                 "d\xE9lka=100\r\n";

// A file the Windows edition wrote, with a section and a comment of another program's.
const std::string windowsEditionFile =
    "[Obecn\xE9]\r\njazyk=cs\r\n\r\n"
    "[nastaven\xED]\r\nlev\xFD okraj okna=312\r\n"
    "horn\xED okraj okna=40\r\nkritick\xFD bod=116\r\n"
    "d\xE9lka=98,5\r\n\r\n; poznamka\r\n[Jin\xE9]\r\nd\xE9lka=1\r\n";

// Reads a control without touching it, so it also shows what an earlier step left behind. Left
// out, the button's state is not checked. For body, the shown text is the points, as in look(body,
// "90,0").
Step look(Control control, std::optional<std::string> shown, std::optional<bool> button = {}) {
    return {.act = Act::look, .control = control, .buttonEnabled = button, .shown = shown};
}
// The expected text is given apart from the typed one because a control may alter it: "123456"
// ends as "12345" in the length box, and "18," typed into a list of marks ends as "18,5". The
// button has no default here, so each typing step has to say what it expects of it.
Step type(Control control, std::string text, std::optional<std::string> shown,
          std::optional<bool> button) {
    return {.act = Act::type,
            .control = control,
            .text = std::move(text),
            .buttonEnabled = button,
            .shown = shown};
}
Step choose(Control control, std::string item, std::optional<bool> button = {}) {
    // Copied before the move below: the initializers run in order, so by the time .shown is set,
    // item has already been moved from.
    std::string shown = item;
    return {.act = Act::choose,
            .control = control,
            .text = std::move(item),
            .buttonEnabled = button,
            .shown = shown};
}
// Expects no error box unless a message is given, since "" is a checked value here. The points are
// those shown after the key, whether new or old: after "abc" in the length box, enter("") says
// that nothing was calculated, and the overflow case expects the earlier "90,0" to stay beside its
// message.
Step enter(std::optional<std::string> points, std::string errorBox = "") {
    return {.act = Act::enter, .points = points, .errorBox = errorBox};
}
// Here, too, "" means that no box may appear. The argument stays is true when the window must
// survive the request, as after a refused save. A "{file}" in the message is replaced with the
// driver's path when the scenario runs.
Step close(bool stays, std::string errorBox = "") {
    return {.act = Act::close, .errorBox = errorBox, .windowOpen = stays};
}

} // namespace

// The expected points can be checked by hand, as they all fit 60 + (length - K) x 180 / K plus the
// three marks. With 105 on 120 that is 60 - 22.5 = 37.5, and 19, 18.5 and 18 bring it to 93.0.
// With 100.5 on 120 and marks 20, 18.5 and 20 it is 89.25, shown as 89.3.
const std::vector<Scenario> &scenarios() {
    // Built once, on the first call, which must come after the file strings above have been
    // initialised, as rows copy them. In a new row, keep the fields in the order Scenario declares
    // them, as designated initializers require, and choose a name that stays distinct once nameOf
    // has replaced its punctuation. A hex escape takes in every hex digit after it, so split the
    // literal if a letter from a to f or a digit follows one.
    static const std::vector<Scenario> table = {
        {.name = "first run: the defaults, and Enter shows 90,0",
         .separator = ",",
         .steps = {look(delka, "100", true), look(kritic, "120"), look(prvni, "20"),
                   look(druha, "20"), look(treti, "20"), look(body, ""), enter("90,0"),
                   close(false)},
         .fileAfter = firstRunFile,
         .exitStatus = 0},
        {.name = "the road of one event: 105 on 120 with 19, 18,5 and 18 is 93,0",
         .separator = ",",
         .steps = {type(delka, "105", "105", true), choose(prvni, "19", true),
                   choose(druha, "18,5", true), choose(treti, "18", true), enter("93,0")}},
        {.name = "abc disables the button, Enter does nothing, a number enables it again; K-point "
                 "0 disables",
         .separator = ",",
         .steps = {type(delka, "abc", "abc", false), enter(""), type(delka, "105", "105", true),
                   enter("97,5"), type(kritic, "0", "0", false)}},
        {.name = "a K-point chosen from the list is checked at once",
         .separator = ",",
         .steps = {type(delka, "abc", "abc", false), type(delka, "100", "100", true),
                   choose(kritic, "116", true), enter("95,2")}},
        {.name = "a K-point that is no number disables the button and is saved as it is",
         .separator = ",",
         .steps = {type(kritic, "abc", "abc", false), enter(""), close(false)},
         .fileAfter = "[nastaven\xED]\r\nlev\xFD okraj okna=150\r\nhorn\xED okraj okna=80\r\n"
                      "kritick\xFD bod=abc\r\nd\xE9lka=100\r\n",
         .exitStatus = 0},
        {.name = "the length box takes no sixth character",
         .separator = ",",
         .steps = {type(delka, "123456", "12345", true)}},
        {.name = "Shift+Enter is not the button's",
         .separator = ",",
         .steps = {{.act = Act::shiftEnter, .points = ""}, enter("90,0")}},
        {.name = "the old points stay until the next calculation; a disabled button does nothing",
         .separator = ",",
         .steps = {{.act = Act::click, .control = VypBut, .points = "90,0"},
                   type(delka, "105", "105", true),
                   look(body, "90,0"),
                   enter("97,5"),
                   type(delka, "x", "x", false),
                   {.act = Act::click, .control = VypBut, .points = "97,5"}}},
        {.name = "a failing calculation shows the error box and keeps the points",
         .separator = ",",
         .steps = {enter("90,0"), type(delka, "99999", "99999", true),
                   type(kritic, "1e-600", "1e-600", true),
                   enter("90,0", "Floating point overflow.")}},
        {.name = "a refused save keeps the window open; the next close ends it unsaved",
         .separator = ",",
         .refusing = true,
         .steps = {type(delka, "98,5", "98,5", true), close(true, "Unable to write to {file}."),
                   look(delka, "98,5"), close(false)},
         .exitStatus = 1},
        {.name = "stored values come back and are saved unchanged",
         .separator = ",",
         .fileBefore = "[nastaven\xED]\r\nlev\xFD okraj okna=300\r\nhorn\xED okraj okna=200\r\n"
                       "kritick\xFD bod=90\r\nd\xE9lka=98,5\r\n",
         .steps = {look(delka, "98,5", true), look(kritic, "90"), enter("137,0"), close(false)},
         .fileAfter = "[nastaven\xED]\r\nlev\xFD okraj okna=300\r\nhorn\xED okraj okna=200\r\n"
                      "kritick\xFD bod=90\r\nd\xE9lka=98,5\r\n",
         .exitStatus = 0},
        {.name = "an empty stored length disables the button",
         .separator = ",",
         .fileBefore = "[nastaven\xED]\r\nd\xE9lka=\r\n",
         .steps = {look(delka, "", false), enter("")}},
        {.name = "a file of the Windows edition keeps its other sections",
         .separator = ",",
         .fileBefore = windowsEditionFile,
         .steps = {look(kritic, "116", true), type(delka, "105", "105", true), close(false)},
         .fileAfter = "[Obecn\xE9]\r\njazyk=cs\r\n\r\n"
                      "[nastaven\xED]\r\nlev\xFD okraj okna=312\r\n"
                      "horn\xED okraj okna=40\r\nkritick\xFD bod=116\r\n"
                      "d\xE9lka=105\r\n\r\n; poznamka\r\n[Jin\xE9]\r\nd\xE9lka=1\r\n",
         .exitStatus = 0},
        {.name = "typing a mark into a list chooses that mark",
         .separator = ",",
         .steps = {type(delka, "abc", "abc", false), type(druha, "18", "18", false),
                   type(delka, "100", "100", true), type(treti, "18,", "18,5", true),
                   type(prvni, "5", "5", true), enter("71,5")}},
        {.name = "under a full stop the marks and the points are written with it",
         .separator = ".",
         .steps = {look(druha, "20"), choose(druha, "18.5", true),
                   type(delka, "100.5", "100.5", true), enter("89.3")}},
        {.name = "under a full stop a comma is no number, a whole mark still is",
         .separator = ".",
         .steps = {type(delka, "98,5", "98,5", false), type(delka, "98", "98", true),
                   choose(prvni, "19", true), enter("86.0"), type(druha, "17.", "17.5", true),
                   type(treti, "0", "0", true), enter("63.5")}},
    };
    // The table is static, so the reference and the name pointers in it stay valid after the call.
    return table;
}

} // namespace scenario
