#include "window/application.h"

#include "window/cursor_blink.h"
#include "window/error_box.h"
#include "window/glyphs.h"

#include <QAccessibleWidget>
#include <QFont>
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

    // FreeSans at 11 pixels matches the metrics of the old 8-point MS Sans Serif closely. One
    // family only: Qt then looks for other fonts only when a character is missing from FreeSans,
    // not at start, and takes the desktop's sans-serif font where FreeSans is not installed.
    QFont font;
    font.setFamily(QStringLiteral("FreeSans"));
    font.setPixelSize(11);
    // Text is set glyph by glyph from the font's character map, without kerning or ligatures,
    // as the old window drew it. Scripts that need shaping still get it. This also spares the
    // start-up the shaping engine and the font's layout tables.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setKerning(false);
    // Outlines fitted to the pixel grid both ways by the font's own instructions, which comes
    // closest to the crisp bitmap font of the old window; FreeType's automatic hinter would first
    // have to analyse the whole font at every start.
    font.setHintingPreference(QFont::PreferFullHinting);
    setFont(font);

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
