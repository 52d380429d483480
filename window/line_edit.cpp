/*
 * Sends typed and pasted text through the box's typing rule before it reaches the field. Key
 * presses and the context menu's paste both end in insertShaped, which inserts the text itself
 * only when the rule changes it. Otherwise QLineEdit's ordinary typing or paste runs.
 */
#include "window/line_edit.h"

#include "window/typing_validator.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>

LineEdit::LineEdit(QWidget *parent) : QLineEdit(parent) {}

QRect LineEdit::characterRect(int offset) const {
    const QString all = text();
    if (offset < 0 || offset >= all.size())
        return {};
    // Measured from the caret, which already stands where scrolling and margins put it.
    const QFontMetrics metrics(font());
    const QRect caret = cursorRect();
    // With the caret at x 30 after three characters 8 wide, offset 1 gives 30 + 8 - 24 = 14.
    const int left = caret.center().x() + metrics.horizontalAdvance(all.left(offset)) -
                     metrics.horizontalAdvance(all.left(cursorPosition()));
    const QRect character(left, caret.top(), metrics.horizontalAdvance(all.at(offset)),
                          caret.height());
    return {mapToGlobal(character.topLeft()), character.size()};
}

bool LineEdit::insertShaped(const QString &typed) {
    const auto *rule = dynamic_cast<const TypingValidator *>(validator());
    if (!rule || isReadOnly())
        return false;
    const QString shaped = rule->shaped(*this, typed);
    if (shaped == typed)
        return false;
    // Inserting an empty text still deletes the selection, so a refused character typed over one
    // removes it.
    if (!shaped.isEmpty() || hasSelectedText())
        insert(shaped);
    return true; // a character refused whole changes nothing, and undoes nothing
}

void LineEdit::pasteShaped() {
    if (!insertShaped(QApplication::clipboard()->text()))
        paste();
}

void LineEdit::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::Paste)) {
        pasteShaped();
        event->accept();
        return;
    }
    // Shortcuts and keys without printable text, such as Backspace, skip the rule.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (!command && !event->text().isEmpty() && event->text().at(0).isPrint() &&
        insertShaped(event->text())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void LineEdit::contextMenuEvent(QContextMenuEvent *event) {
    QMenu *menu = createStandardContextMenu();
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            // Must come before the connect: it drops every receiver of the signal, and with the
            // standard one left the text would be pasted twice.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &LineEdit::pasteShaped);
        }
    }
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
