#pragma once

#include <QString>

class QComboBox;
class QObject;
class QWidget;

// Gives the program's edit boxes (LineEdit) their accessible interface, LineEditAccessible. Call
// once the application object exists. (The main window registers its own.)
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

// Has screen readers say a list's new value after the program chose it for a key the user typed:
// before Qt 6.8, Orca 43 hears no change of a list that the user did not make through it.
void sayChosenValue(QComboBox *list);
