#include "window/command_line.h"

#include "window/message.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

void print(const QString &text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

} // namespace

CommandLine::CommandLine(int argc, char **argv)
    : help_({QStringLiteral("h"), QStringLiteral("help")},
            QStringLiteral("Displays help on commandline options.")),
      version_({QStringLiteral("v"), QStringLiteral("version")},
               QStringLiteral("Displays version information.")),
      configFolder_(
          QStringLiteral("config-folder"),
          QStringLiteral("Keeps the settings file Felvora.ini in $XDG_CONFIG_HOME/felvora "
                         "(~/.config/felvora), made when missing, rather than in the "
                         "current directory.")) {
    parser_.setApplicationDescription(
        QStringLiteral("Points calculator for one ski jump.\n\n"
                       "Qt's standard options, such as -style, -stylesheet and -platform, are "
                       "taken as well."));
    // Qt's options are written with one dash and whole words, as ours may be.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.addOptions({help_, version_, configFolder_});
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Qt's options are still in the command line and unknown here; acceptsRest() checks the rest.
    parser_.parse(arguments);
}

bool CommandLine::answer() const {
    if (parser_.isSet(help_)) {
        // Without the application object the parser cannot know the program's name.
        QString text = parser_.helpText();
        text.replace(QStringLiteral("<executable_name>"), QCoreApplication::applicationName());
        print(text);
        return true;
    }
    if (parser_.isSet(version_)) {
        print(QCoreApplication::applicationName() + QLatin1Char(' ') +
              QCoreApplication::applicationVersion() + QLatin1Char('\n'));
        return true;
    }
    return false;
}

bool CommandLine::configFolder() const {
    return parser_.isSet(configFolder_);
}

bool CommandLine::acceptsRest(const QStringList &arguments) {
    QString refusal;
    if (!parser_.parse(arguments))
        refusal = parser_.errorText();
    else if (!parser_.positionalArguments().isEmpty())
        refusal = QStringLiteral("unexpected argument '%1'.").arg(parser_.positionalArguments()[0]);
    if (refusal.isEmpty())
        return true;
    printMessage(refusal + QStringLiteral(" Try --help."));
    return false;
}
