/*
 * Reads the program's arguments with Qt's command line parser and answers questions about them
 * without needing an application object. The constructor parses once and keeps the result; the
 * const methods only query it. Ask accepted() first: answer() and configFolder() do not look at
 * whether parsing succeeded. The help and version texts take their name and version from
 * QCoreApplication, so these must be set beforehand, as Application::identify() does.
 */
#include "window/command_line.h"

#include "window/message.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

// Writes in the locale's 8-bit encoding; the temporary byte array lives until fputs has returned.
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

// The value name makes an option consume the next argument: without it, in "-platform xcb" the
// "xcb" would count as a positional argument and accepted() would refuse the line.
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

// Keeps the option objects beside the parser because the later isSet() queries need them again.
struct CommandLine::Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Displays help on commandline options.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Displays version information.")};
    QCommandLineOption configFolder{
        QStringLiteral("config-folder"),
        QStringLiteral("Keeps the settings file Felvora.ini in $XDG_CONFIG_HOME/felvora "
                       "(~/.config/felvora), made when missing, rather than in the "
                       "current directory.")};
    // False after an unknown option or a missing value; the parser's errorText() then holds the
    // reason.
    bool parsed = false;

    // The dash mode and all options must be in place before parse() runs. In the parser's default
    // mode "-style" would be read as the five short options s, t, y, l and e.
    explicit Parser(const QStringList &arguments) {
        parser.setApplicationDescription(
            QStringLiteral("Points calculator for one ski jump.\n\n"
                           "Qt's standard options, such as -style, -stylesheet and -platform, "
                           "are taken as well."));
        // Qt's options are written with one dash and whole words, as ours may be.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOptions({help, version, configFolder});
        parser.addOptions(qtOptions());
        parsed = parser.parse(arguments);
    }
};

CommandLine::CommandLine(int argc, char **argv) {
    // With no arguments no parser is built, and each query handles the null parser_ itself.
    if (argc <= 1)
        return;
    QStringList arguments;
    // Starts at argv[0], since parse() takes the first entry for the program's name and skips it.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    parser_ = std::make_unique<Parser>(arguments);
}

// Defined here, where Parser is a complete type that can be deleted.
CommandLine::~CommandLine() = default;

// A parse error comes before stray arguments, of which only the first is named: "a b" gives
// "Unexpected argument 'a'. Try --help."
bool CommandLine::accepted() const {
    if (!parser_)
        return true;
    const QCommandLineParser &parser = parser_->parser;
    QString refusal;
    if (!parser_->parsed)
        refusal = parser.errorText(); // Qt's English words: no translation is loaded yet
    else if (!parser.positionalArguments().isEmpty())
        refusal = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments()[0]);
    if (refusal.isEmpty())
        return true;
    printMessage(refusal + QStringLiteral(" Try --help."));
    return false;
}

// True means a text was printed. Help wins when both help and version are given.
bool CommandLine::answer() const {
    if (!parser_)
        return false;
    const QCommandLineParser &parser = parser_->parser;
    if (parser.isSet(parser_->help)) {
        // Without the application object the parser cannot know the program's name.
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), QCoreApplication::applicationName());
        print(text);
        return true;
    }
    if (parser.isSet(parser_->version)) {
        print(QCoreApplication::applicationName() + QLatin1Char(' ') +
              QCoreApplication::applicationVersion() + QLatin1Char('\n'));
        return true;
    }
    return false;
}

bool CommandLine::configFolder() const {
    return parser_ && parser_->parser.isSet(parser_->configFolder);
}
