/*
 * Finds where a character stands on the screen by measuring text widths relative to the caret.
 */
#include "window/line_edit.h"

#include <QFontMetrics>

LineEdit::LineEdit(QWidget *parent) : QLineEdit(parent) {}

QRect LineEdit::characterRect(int offset) const {
    const QString all = text();
    if (offset < 0 || offset >= all.size())
        return {};
    // Measured from the caret, which already stands where scrolling and margins put it.
    const QFontMetrics metrics(font());
    const QRect caret = cursorRect();
    // With the caret at 3 and offset 1, the width of one character is added and that of three
    // taken off, so left falls two characters before the caret.
    const int left = caret.center().x() + metrics.horizontalAdvance(all.left(offset)) -
                     metrics.horizontalAdvance(all.left(cursorPosition()));
    const QRect character(left, caret.top(), metrics.horizontalAdvance(all.at(offset)),
                          caret.height());
    return {mapToGlobal(character.topLeft()), character.size()};
}
