#include "window/line_edit_accessible.h"

#include "window/line_edit.h"

LineEditAccessible::LineEditAccessible(LineEdit *edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

LineEdit *LineEditAccessible::edit() const {
    return static_cast<LineEdit *>(widget());
}

void *LineEditAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State LineEditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = edit()->isReadOnly();
    state.editable = !edit()->isReadOnly();
    state.selectableText = true;
    return state;
}

// The name comes from the label whose buddy the box is.
QString LineEditAccessible::text(QAccessible::Text which) const {
    if (which == QAccessible::Value)
        return edit()->text();
    return QAccessibleWidget::text(which);
}

void LineEditAccessible::setText(QAccessible::Text which, const QString &text) {
    if (which == QAccessible::Value)
        replaceText(0, characterCount(), text);
    else
        QAccessibleWidget::setText(which, text);
}

QString LineEditAccessible::text(int startOffset, int endOffset) const {
    return edit()->text().mid(startOffset, endOffset - startOffset);
}

int LineEditAccessible::characterCount() const {
    return static_cast<int>(edit()->text().size());
}

int LineEditAccessible::resolved(int offset) const {
    if (offset == -2)
        return cursorPosition();
    if (offset == -1)
        return characterCount();
    return offset;
}

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                             int *startOffset, int *endOffset) const {
    return QAccessibleTextInterface::textBeforeOffset(resolved(offset), boundary, startOffset,
                                                      endOffset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                            int *startOffset, int *endOffset) const {
    return QAccessibleTextInterface::textAfterOffset(resolved(offset), boundary, startOffset,
                                                     endOffset);
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                         int *startOffset, int *endOffset) const {
    offset = resolved(offset);
    const bool wordOrSentence =
        boundary == QAccessible::WordBoundary || boundary == QAccessible::SentenceBoundary;
    // Qt 6.4 searches on past the end of the text for the end of the last word or sentence and
    // never stops; a screen reader asks exactly that when the caret stands at the end and the
    // user moves on by a word.
    if (wordOrSentence && offset > 0 && offset == characterCount()) {
        *startOffset = *endOffset = offset;
        return {};
    }
    return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
}

// A line edit's text has no attributes of its own: the whole text is one run without any. (A run
// of no characters at each offset made Orca 43 read "100" as "10", the last character being in
// none of the runs.)
QString LineEditAccessible::attributes(int, int *startOffset, int *endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

int LineEditAccessible::cursorPosition() const {
    return edit()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position) {
    edit()->setCursorPosition(position);
}

int LineEditAccessible::selectionCount() const {
    return edit()->hasSelectedText() ? 1 : 0;
}

void LineEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !edit()->hasSelectedText())
        return;
    *startOffset = edit()->selectionStart();
    *endOffset = edit()->selectionEnd();
}

void LineEditAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        edit()->deselect();
}

// A line edit has one selection only.
void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0)
        edit()->setSelection(startOffset, endOffset - startOffset);
}

QRect LineEditAccessible::characterRect(int offset) const {
    return edit()->characterRect(offset);
}

int LineEditAccessible::offsetAtPoint(const QPoint &point) const {
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
    edit()->setCursorPosition(endIndex);
    edit()->setCursorPosition(startIndex);
}

void LineEditAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, {});
}

void LineEditAccessible::insertText(int offset, const QString &text) {
    replaceText(offset, offset, text);
}

// As the user would: select the range and type over it, so that the box's typing rule applies
// and the box reports the change as an edit.
void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString &text) {
    if (edit()->isReadOnly() || (startOffset == endOffset && text.isEmpty()))
        return;
    edit()->setSelection(startOffset, endOffset - startOffset);
    if (text.isEmpty())
        edit()->del();
    else
        edit()->insert(text);
}
