#include "window/application.h"

#include "form/layout.h"
#include "window/accessibility.h"
#include "window/cursor_blink.h"
#include "window/glyphs.h"
#include "window/qt_translation.h"
#include "window/window_font.h"

#include <QStyleFactory>
#include <QTimer>

namespace {

// Gives the application its icon, the family up to 64 pixels, once the window has been painted
// for the first time: making the pictures and handing them to the window system would otherwise
// delay the window's first appearance.
class IconAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                QApplication::setWindowIcon(skiJumperIcon());
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {
    identify();
    installAccessibleInterfaces();
    installEventFilter(new IconAfterFirstPaint(this));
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
    const std::string_view title = form::layout::title;
    setApplicationDisplayName(
        QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    setDesktopFileName(QStringLiteral(FELVORA_APP_ID));
}

void Application::prepare() {
    // The classic style keeps drop-down lists at eight rows and suits the program's look. Set
    // before the application exists, so that no other style is built first.
    if (QStyle *classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
}
