#include "window/application.h"

#include "window/cursor_blink.h"
#include "window/error_box.h"
#include "window/glyphs.h"
#include "window/qt_translation.h"
#include "window/window_font.h"

#include <QAccessibleWidget>
#include <QStyleFactory>
#include <QWidget>
#include <exception>

namespace {

// The main window is a plain widget, which screen readers would present as a mere filler;
// it is announced as the application's frame instead.
QAccessibleInterface *mainWindowAccessible(const QString &className, QObject *object) {
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && widget->isWindow() && className == QLatin1String("TForm1"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {
    QAccessible::installFactory(mainWindowAccessible);
    setApplicationName(QStringLiteral("felvora"));
    setApplicationDisplayName(QStringLiteral("Felvora"));
    setDesktopFileName(QStringLiteral("cz.felvora.Felvora"));
    setWindowIcon(skiJumperIcon());

    setFont(windowFont());
    installQtTranslation(*this);
    installEventFilter(new CursorBlink(this));
}

void Application::prepare() {
    preferXWayland();
    // The classic style keeps drop-down lists at eight rows and suits the program's look. Set
    // before the application exists, so that no other style is built first.
    if (QStyle *classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
}

void Application::preferXWayland() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return; // the user's own choice stands
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

bool Application::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &failure) {
        showFailure(QString::fromStdString(failure.what()));
    } catch (...) {
        showFailure(QStringLiteral("Unknown failure"));
    }
    return false;
}
