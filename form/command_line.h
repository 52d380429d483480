#pragma once

#include <span>
#include <string>
#include <string_view>

// The program's command line, the same on every system: --help (-h, /?) and --version (-v),
// answered without a window, and --config-folder; and the toolkit's own options, which only its
// front end takes up and which are only checked here. Options are written with one dash or two
// ("-style x", "--style=x"), as Qt's are. Arguments are UTF-8.
namespace form {

// The toolkit's options that a front end takes up itself: with a value, or without one.
struct ToolkitOptions {
    std::span<const std::string_view> withValue;
    std::span<const std::string_view> flags;
    std::string_view note; // a line for the help, naming them; empty for none
};

class CommandLine {
public:
    enum class Action {
        run,     // open the window
        help,    // print the help (text())
        version, // print the version (text())
        refuse,  // say why in one line (text()), exit with status 1
    };

    // `program` names the program in the help ("felvora", "felvora.exe"); `configFolder` where
    // --config-folder keeps the file on this system; `arguments` without the program's own.
    CommandLine(std::span<const std::string> arguments, const ToolkitOptions &toolkit,
                std::string_view program, std::string_view configFolder);

    Action action() const { return action_; }
    // The help, the version line or the refusal (with " Try --help." after it).
    const std::string &text() const { return text_; }
    // Whether the settings file is to be kept in the user's configuration folder.
    bool configFolder() const { return configFolder_; }

private:
    Action action_ = Action::run;
    std::string text_;
    bool configFolder_ = false;
};

} // namespace form
