#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

// The program's own options: --help and --version, answered without a window and without a
// display, and --config-folder. Qt's standard options (-style, -stylesheet, -platform ...) are
// the application object's: it takes them out of the command line as it starts.
class CommandLine {
public:
    CommandLine(int argc, char **argv);

    // Prints the help or the version where the command line asks for one; tells whether it did.
    bool answer() const;

    // Whether the settings file is to be kept in the configuration folder.
    bool configFolder() const;

    // Checks what the application object left of the command line; an option the program does
    // not know, or an argument, is reported on stderr and refused.
    bool acceptsRest(const QStringList &arguments);

private:
    QCommandLineParser parser_;
    QCommandLineOption help_;
    QCommandLineOption version_;
    QCommandLineOption configFolder_;
};
