#pragma once

#include <QString>

class QComboBox;
class QObject;
class QWidget;

// Gives the program's own widgets their accessible interfaces: the main window is presented as
// the application's frame, and the edit boxes (LineEdit) as LineEditAccessible. Call once the
// application object exists.
void installAccessibleInterfaces();

// Names a control for screen readers through a label that is never shown: the label stands beside
// the control and names it as its buddy, which is how screen readers on Linux name a combo box.
void labelForScreenReaders(QWidget *control, const QString &caption);

// Has screen readers say the message now: through an announcement where Qt offers them (6.8 and
// later); before that, through a notification that appears for an instant, which Orca 43 speaks.
void announce(QObject *source, const QString &message);

// Has screen readers say a drop-down list's value when the list takes the focus and when the user
// chooses another item. Screen readers learn it from Qt itself from 6.8 on; before that, Orca 43
// ignores Qt's events for a combo box (a name change, a selection change without a selection
// interface), and the value is announced.
void speakValueOf(QComboBox *list);
