#include "window/application.h"

#include "window/accessibility.h"
#include "window/glyphs.h"

#include <QFont>
#include <QStyleFactory>

#ifndef FELVORA_VERSION
#define FELVORA_VERSION "1.0.0"
#endif

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {
    identify();
    installAccessibleInterfaces();
    setWindowIcon(skiJumperIcon());
    // A style sheet given with -stylesheet is taken up only by a style the application object
    // makes itself; the classic style, made before it existed, is handed the sheet here.
    if (!styleSheet().isEmpty())
        setStyleSheet(styleSheet());

    // FreeSans at 11 pixels matches the metrics of the 8-point MS Sans Serif the layout is
    // designed for closely. One family only: Qt then looks for other fonts only when a character
    // is missing from FreeSans, not at start, and takes the desktop's sans-serif font where
    // FreeSans is not installed.
    QFont font;
    font.setFamily(QStringLiteral("FreeSans"));
    font.setPixelSize(11);
    // Text is set glyph by glyph from the font's character map, without kerning or ligatures.
    // Scripts that need shaping still get it. This also spares the start-up the shaping engine
    // and the font's layout tables.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setKerning(false);
    // Outlines fitted to the pixel grid both ways by the font's own instructions, which gives
    // crisp text at this small size; FreeType's automatic hinter would first have to analyse the
    // whole font at every start.
    font.setHintingPreference(QFont::PreferFullHinting);
    setFont(font);
}

void Application::identify() {
    setApplicationName(QStringLiteral("felvora"));
    setApplicationVersion(QStringLiteral(FELVORA_VERSION));
    setApplicationDisplayName(QStringLiteral("Felvora"));
    setDesktopFileName(QStringLiteral("cz.felvora.Felvora"));
}

void Application::prepare() {
    // The classic style keeps drop-down lists at eight rows and suits the program's look. Set
    // before the application exists, so that no other style is built first.
    if (QStyle *classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
}
