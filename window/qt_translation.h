#pragma once

#include <QTranslator>
#include <memory>

class QCoreApplication;

// Qt's own texts (the edit boxes' context menu, the buttons of Qt's dialogs) in the language of
// the user's locale, from Qt's translations where they are installed (qtbase_cs.qm for Czech).
// Installed at start, it loads the translation only when Qt first asks for one of its texts, so
// that a start that shows none of them pays nothing for it. Translates nothing where there is no
// translation for that language.
class QtTranslation : public QTranslator {
public:
    explicit QtTranslation(QObject *parent);
    ~QtTranslation() override;

    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override;

    // Whether the translation has been loaded.
    bool loaded() const;

private:
    mutable std::unique_ptr<QTranslator> translation_;
};

// Installs a QtTranslation in the application.
void installQtTranslation(QCoreApplication &application);
