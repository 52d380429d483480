/*
 * Runs a single-shot countdown that each key press, input method event or mouse press restarts;
 * when it runs out, the application-wide flash time becomes 0, and the next such input puts the
 * saved one back.
 */
#include "window/cursor_blink.h"

#include <QApplication>
#include <QEvent>

CursorBlink::CursorBlink(QObject *parent, std::chrono::milliseconds idleTime)
    : QObject(parent), flashTime_(QApplication::cursorFlashTime()) {
    countdown_.setSingleShot(true);
    countdown_.setInterval(idleTime);
    connect(&countdown_, &QTimer::timeout, this, &CursorBlink::stop);
    if (flashTime_ > 0)
        countdown_.start();
}

bool CursorBlink::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (flashTime_ > 0)
            resume();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void CursorBlink::resume() {
    // An inactive countdown means that blinking was stopped; otherwise the flash time is still in
    // force and needs no setting.
    if (!countdown_.isActive())
        QApplication::setCursorFlashTime(flashTime_);
    countdown_.start();
}

void CursorBlink::stop() {
    // A flash time of 0 shows the cursor steadily; the line edits drop their blink timers.
    QApplication::setCursorFlashTime(0);
}
