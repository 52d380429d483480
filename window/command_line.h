#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

// The program's own options: --help and --version, answered without a window and without a
// display, and --config-folder; and Qt's standard options (-style, -stylesheet, -platform ...),
// which the application object takes up as it starts and which are only checked here.
class CommandLine {
public:
    CommandLine(int argc, char **argv);

    // Whether the command line holds only known options, each with its value, and no argument;
    // where it does not, says why in one line on stderr. Call before the application object
    // exists: the refusal is then in English whatever the locale, before any display is tried.
    bool accepted() const;

    // Prints the help or the version where the command line asks for one; tells whether it did.
    bool answer() const;

    // Whether the settings file is to be kept in the configuration folder.
    bool configFolder() const;

private:
    QCommandLineParser parser_;
    QCommandLineOption help_;
    QCommandLineOption version_;
    QCommandLineOption configFolder_;
    bool parsed_ = false;
};
