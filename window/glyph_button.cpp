/*
 * Paints the button in layers: the style's bevel, then glyph and caption placed by hand as one
 * centred group, then the focus frame.
 */
#include "window/glyph_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

GlyphButton::GlyphButton(const QIcon &glyph, const QString &caption, QWidget *parent)
    : QPushButton(glyph, caption, parent) {
    setIconSize({glyphSize, glyphSize});
}

void GlyphButton::paintEvent(QPaintEvent *) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    // A pressed button shows its face one pixel down and right.
    const int shift = option.state & (QStyle::State_Sunken | QStyle::State_On) ? 1 : 0;
    const QString caption = text();
    const int textWidth = fontMetrics().horizontalAdvance(caption);
    // On a button 120 wide with a caption of 44, the group takes 18 + 8 + 44 = 70 and starts at
    // 25, or at 26 when pressed.
    const int x = (width() - (glyphSize + spacing + textWidth)) / 2 + shift;
    const int y = (height() - glyphSize) / 2 + shift;

    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    painter.drawPixmap(x, y, icon().pixmap(QSize(glyphSize, glyphSize), devicePixelRatio(), mode));
    // The rectangle keeps the button's full height but starts at shift, so the vertically centred
    // caption moves down together with the glyph.
    style()->drawItemText(&painter, QRect(x + glyphSize + spacing, shift, textWidth + 1, height()),
                          Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), caption,
                          QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
