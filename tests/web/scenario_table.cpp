// Writes the scenario table (tests/scenarios) as JSON, for the page's driver in Python
// (page_test.py), which runs each scenario through the page in a browser:
//   scenario_table FILE
// Texts are UTF-8; the settings file's bytes are given one JSON character a byte (U+0000 to
// U+00FF).

#include "scenario.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// Only the quote, the backslash and control bytes below 0x20 are escaped. Bytes from 0x80 up pass
// unchanged, so the text must already be valid UTF-8 for the JSON to be valid.
std::string jsonText(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, a byte such as 0xC3 is negative and would pass the test for
        // control characters below; as unsigned it is 195 and is copied.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string bytes(const std::optional<std::string> &fileBytes) {
    if (!fileBytes)
        return "null";
    std::string out = "\"";
    for (const char c : *fileBytes) {
        char escape[8];
        // Without the cast a negative char would print as ffffffed instead of 00ed, and the escape
        // would be cut off at the buffer's end.
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
        out += escape;
    }
    return out + "\"";
}

const char *actName(scenario::Act act) {
    switch (act) {
    case scenario::Act::look:
        return "look";
    case scenario::Act::type:
        return "type";
    case scenario::Act::choose:
        return "choose";
    case scenario::Act::enter:
        return "enter";
    case scenario::Act::shiftEnter:
        return "shiftEnter";
    case scenario::Act::click:
        return "click";
    case scenario::Act::close:
        return "close";
    }
    return "?";
}

// Has no general definition, so a field of a type without its own specialization below cannot be
// built. An absent value becomes null, which stays distinct from false, 0 or an empty string.
template <class T> std::string optional(const std::optional<T> &value);
template <> std::string optional(const std::optional<bool> &value) {
    return value ? (*value ? "true" : "false") : "null";
}
template <> std::string optional(const std::optional<std::string> &value) {
    return value ? jsonText(*value) : "null";
}
template <> std::string optional(const std::optional<int> &value) {
    return value ? std::to_string(*value) : "null";
}

std::string table() {
    std::string out = "[\n";
    bool firstScenario = true;
    for (const scenario::Scenario &each : scenario::scenarios()) {
        // The comma goes before every element but the first, since JSON allows none after the
        // last.
        out += firstScenario ? "" : ",\n";
        firstScenario = false;
        out += "{\"name\": " + jsonText(each.name) +
               ", \"separator\": " + jsonText(each.separator) +
               ", \"fileBefore\": " + bytes(each.fileBefore) +
               ", \"refusing\": " + (each.refusing ? "true" : "false") +
               ", \"fileAfter\": " + bytes(each.fileAfter) +
               ", \"exitStatus\": " + optional(each.exitStatus) + ", \"steps\": [";
        bool firstStep = true;
        for (const scenario::Step &step : each.steps) {
            out += firstStep ? "\n" : ",\n";
            firstStep = false;
            // The act's and the control's names go between the quotes without jsonText, so they
            // must hold no quote, backslash or control character.
            out +=
                std::string("  {\"act\": \"") + actName(step.act) + "\", \"control\": \"" +
                form::layout::controls[step.control].name + "\", \"text\": " + jsonText(step.text) +
                ", \"buttonEnabled\": " + optional(step.buttonEnabled) +
                ", \"points\": " + optional(step.points) + ", \"shown\": " + optional(step.shown) +
                ", \"errorBox\": " + optional(step.errorBox) +
                ", \"windowOpen\": " + optional(step.windowOpen) + "}";
        }
        out += "]}";
    }
    return out + "\n]\n";
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::cerr << "usage: scenario_table FILE\n";
        return 2;
    }
    // Binary mode keeps each line end a single \n on Windows too.
    std::ofstream file(argv[1], std::ios::binary);
    file << table();
    // A file that could not be opened leaves the stream failed: the write above then does nothing
    // and the status is 1, apart from the 2 for wrong arguments.
    return file ? 0 : 1;
}
