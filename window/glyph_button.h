#pragma once

#include <QPushButton>

// A push button with an 18 x 18 glyph left of its caption, 8 pixels apart, the pair centred
// on the button; the glyph is greyed while the button is disabled.
class GlyphButton : public QPushButton {
    Q_OBJECT

public:
    GlyphButton(const QIcon &glyph, const QString &caption, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int glyphSize = 18;
    static constexpr int spacing = 8;
};
