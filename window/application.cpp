#include "window/application.h"

#include "window/accessibility.h"
#include "window/cursor_blink.h"
#include "window/glyphs.h"
#include "window/qt_translation.h"
#include "window/window_font.h"

#include <QStyleFactory>

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {
    identify();
    installAccessibleInterfaces();
    setWindowIcon(skiJumperIcon());
    // A style sheet given with -stylesheet is taken up only by a style the application object
    // makes itself; the classic style, made before it existed, is handed the sheet here.
    if (!styleSheet().isEmpty())
        setStyleSheet(styleSheet());

    setFont(windowFont());
    installQtTranslation(*this);
    installEventFilter(new CursorBlink(this));
}

void Application::identify() {
    setApplicationName(QStringLiteral("felvora"));
    setApplicationVersion(QStringLiteral(FELVORA_VERSION));
    setApplicationDisplayName(QStringLiteral("Felvora"));
    setDesktopFileName(QStringLiteral(FELVORA_APP_ID));
}

void Application::prepare() {
    // The classic style keeps drop-down lists at eight rows and suits the program's look. Set
    // before the application exists, so that no other style is built first.
    if (QStyle *classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
}
