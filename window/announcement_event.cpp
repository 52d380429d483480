// Announcements where Qt offers them (6.8 and later).
#include "window/accessibility.h"

#include <QAccessible>

void announce(QObject *source, const QString &message) {
    QAccessibleAnnouncementEvent event(source, message);
    QAccessible::updateAccessibility(&event);
}

void speakValueOf(QComboBox *) {} // Qt's own events for the list are spoken

void sayChosenValue(QComboBox *) {} // Qt's own value change event is spoken
