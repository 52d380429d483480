#pragma once

#include <memory>

// The program's own options: --help and --version, answered without a window and without a
// display, and --config-folder; and Qt's standard options (-style, -stylesheet, -platform ...),
// which the application object takes up as it starts and which are only checked here.
class CommandLine {
public:
    CommandLine(int argc, char **argv);
    ~CommandLine();

    // Whether the command line holds only known options, each with its value, and no argument;
    // where it does not, says why in one line on stderr. Call before the application object
    // exists: the refusal is then in English whatever the locale, before any display is tried.
    bool accepted() const;

    // Prints the help or the version where the command line asks for one; tells whether it did.
    bool answer() const;

    // Whether the settings file is to be kept in the configuration folder.
    bool configFolder() const;

private:
    // The parser and the program's options, made only for a command line with arguments: one
    // without any, as a start from the desktop has, asks for nothing and is refused nothing.
    struct Parser;
    std::unique_ptr<Parser> parser_;
};
