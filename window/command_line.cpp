#include "window/command_line.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

void print(const QString &text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

// Qt's standard options that the application object and its X platform take up, with a value or
// without one; known here so that they are neither refused nor taken for the program's own.
const char *const qtOptionsWithValue[] = {"platform",
                                          "platformpluginpath",
                                          "platformtheme",
                                          "plugin",
                                          "qwindowgeometry",
                                          "geometry",
                                          "qwindowtitle",
                                          "title",
                                          "qwindowicon",
                                          "icon",
                                          "session",
                                          "style",
                                          "stylesheet",
                                          "display",
                                          "name",
                                          "visual",
                                          "qmljsdebugger"};
const char *const qtFlags[] = {"reverse", "testability", "widgetcount", "nograb", "dograb", "sync"};

QList<QCommandLineOption> qtOptions() {
    QList<QCommandLineOption> options;
    for (const char *name : qtOptionsWithValue)
        options << QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("value"));
    for (const char *name : qtFlags)
        options << QCommandLineOption(QLatin1String(name));
    for (QCommandLineOption &option : options)
        option.setFlags(QCommandLineOption::HiddenFromHelp);
    return options;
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
    parser_.addOptions(qtOptions());
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    parsed_ = parser_.parse(arguments);
}

bool CommandLine::accepted() const {
    QString refusal;
    if (!parsed_)
        refusal = parser_.errorText(); // Qt's English words: no translation is loaded yet
    else if (!parser_.positionalArguments().isEmpty())
        refusal = QStringLiteral("Unexpected argument '%1'.").arg(parser_.positionalArguments()[0]);
    if (refusal.isEmpty())
        return true;
    std::fprintf(stderr, "felvora: %s Try --help.\n", refusal.toLocal8Bit().constData());
    return false;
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
