/*
 * Turns the argument list into one outcome: run, help, version or a refusal, with the text to
 * print. A single pass in the constructor gathers flags, unknown names and the first refusal, and
 * the outcome is chosen only after the pass. A refusal therefore wins over help, and help over
 * version, whatever their order on the command line.
 */
#include "form/command_line.h"

#include <algorithm>
#include <string>
#include <vector>

namespace form {

namespace {

bool listed(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string helpText(const ToolkitOptions &toolkit, std::string_view program,
                     std::string_view configFolder) {
    std::string text = "Usage: " + std::string(program) +
                       " [options]\n"
                       "Points calculator for one ski jump.\n";
    if (!toolkit.note.empty())
        text += "\n" + std::string(toolkit.note) + "\n";
    text += "\nOptions:\n"
            "  -h, --help, /?   Displays help on commandline options.\n"
            "  -v, --version    Displays version information.\n"
            "  --config-folder  Keeps the settings file Felvora.ini in " +
            std::string(configFolder) +
            ", made when missing, rather than in the current directory.\n";
    return text;
}

} // namespace

CommandLine::CommandLine(std::span<const std::string> arguments, const ToolkitOptions &toolkit,
                         std::string_view program, std::string_view configFolder) {
    bool help = false;
    bool version = false;
    std::string refusal;
    std::vector<std::string> unknown;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < arguments.size() && refusal.empty(); ++i) {
        const std::string_view argument = arguments[i];
        // A lone "-" or an empty argument is not an option and is refused below; the size test
        // also keeps front() off an empty view.
        const bool option = !optionsEnd && argument.size() > 1 && argument.front() == '-';
        // Must come before the name is cut out, since "--" would otherwise leave an empty, unknown
        // name. Anything after it is refused, as the program takes no plain arguments.
        if (!optionsEnd && argument == "--") {
            optionsEnd = true;
            continue;
        }
        if (!optionsEnd && argument == "/?") {
            help = true;
            continue;
        }
        if (!option) {
            refusal = "Unexpected argument '" + std::string(argument) + "'.";
            break;
        }
        // One dash or two before a whole word; a value after "=" or in the next argument.
        std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
        std::string_view written = argument;
        bool hasValue = false;
        if (const auto equals = name.find('='); equals != std::string_view::npos) {
            // Keeps the dashes for the messages: "--style=x" has 9 characters and its name part
            // "style=x" 7 with "=" at 5, so 9 - (7 - 5) = 7 leaves "--style".
            written = argument.substr(0, argument.size() - (name.size() - equals));
            name = name.substr(0, equals);
            hasValue = true;
        }
        if (name == "h" || name == "help" || name == "v" || name == "version" ||
            name == "config-folder" || listed(toolkit.flags, name)) {
            if (hasValue) {
                refusal = "Unexpected value after '" + std::string(written) + "'.";
                break;
            }
            help = help || name == "h" || name == "help";
            version = version || name == "v" || name == "version";
            configFolder_ = configFolder_ || name == "config-folder";
        } else if (listed(toolkit.withValue, name)) {
            // Steps over the next argument whatever it looks like, so "-style --help" takes
            // "--help" as the value. With "=" the index stays put, and an empty value passes.
            if (!hasValue && ++i >= arguments.size())
                refusal = "Missing value after '" + std::string(written) + "'.";
        } else {
            // Does not stop the pass, so that one message can name them all; a refusal found later
            // replaces that message.
            unknown.emplace_back(name);
        }
    }
    if (refusal.empty() && !unknown.empty()) {
        if (unknown.size() == 1) {
            refusal = "Unknown option '" + unknown.front() + "'.";
        } else {
            refusal = "Unknown options: " + unknown.front();
            for (std::size_t i = 1; i < unknown.size(); ++i)
                refusal += ", " + unknown[i];
            refusal += ".";
        }
    }
    if (!refusal.empty()) {
        action_ = Action::refuse;
        text_ = refusal + " Try --help.";
    } else if (help) {
        action_ = Action::help;
        text_ = helpText(toolkit, program, configFolder);
    } else if (version) {
        action_ = Action::version;
        text_ = "felvora " FELVORA_VERSION "\n";
    }
}

} // namespace form
