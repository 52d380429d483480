#pragma once

#include <QString>

class QObject;
class QWidget;

// Gives the program's edit boxes (LineEdit) their accessible interface, LineEditAccessible. Call
// once the application object exists. (The main window registers its own.)
void installAccessibleInterfaces();

// Names a control for screen readers through a label that is never shown: the label stands beside
// the control and names it as its buddy, which is how screen readers on Linux name a combo box.
void labelForScreenReaders(QWidget *control, const QString &caption);

// Has screen readers say the message now, where the Qt version offers announcements (6.8 and
// later); does nothing elsewhere.
void announce(QObject *source, const QString &message);
