#pragma once

class QCoreApplication;

// Qt's own texts (the edit boxes' context menu, the buttons of Qt's dialogs) in the language of
// the user's locale, from Qt's translations where they are installed (qtbase_cs.qm for Czech).
// Does nothing where there is no translation for that language.
void installQtTranslation(QCoreApplication &application);
