#include "window/window_font.h"

QFont windowFont() {
    // FreeSans at 11 pixels matches the metrics of an 8-point MS Sans Serif closely. One family
    // only: Qt then looks for other fonts only when a character is missing from FreeSans, not at
    // start, and takes the desktop's sans-serif font where FreeSans is not installed.
    // Built from nothing rather than from the application's font, which a theme may have set.
    QFont font(QStringLiteral("FreeSans"));
    font.setPixelSize(11);
    // Text is set glyph by glyph from the font's character map, without kerning or ligatures.
    // Scripts that need shaping still get it. This also spares the start-up the shaping engine
    // and the font's layout tables.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setKerning(false);
    // Outlines fitted to the pixel grid both ways by the font's own instructions, for crisp
    // small text; FreeType's automatic hinter would first have to analyse the whole font at
    // every start.
    font.setHintingPreference(QFont::PreferFullHinting);
    // Weight, slant, stretch and the rest stay as a plain QFont has them, whatever the
    // application's font says.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}
