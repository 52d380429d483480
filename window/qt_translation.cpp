#include "window/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <cstring>

QtTranslation::QtTranslation(QObject *parent) : QTranslator(parent) {}

QtTranslation::~QtTranslation() = default;

QString QtTranslation::translate(const char *context, const char *sourceText,
                                 const char *disambiguation, int n) const {
    // Asked of every translator as it is installed. The window's layout is the Czech one, left to
    // right, whatever the language of Qt's texts.
    if (std::strcmp(context, "QGuiApplication") == 0 &&
        std::strcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0)
        return QStringLiteral("LTR");
    if (!translation_) {
        translation_ = std::make_unique<QTranslator>();
        // A translation that is not there stays empty and translates nothing.
        (void)translation_->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    return translation_->translate(context, sourceText, disambiguation, n);
}

// Not known to be empty before it is loaded: Qt asks an empty translator nothing.
bool QtTranslation::isEmpty() const {
    return translation_ && translation_->isEmpty();
}

bool QtTranslation::loaded() const {
    return translation_ != nullptr;
}

void installQtTranslation(QCoreApplication &application) {
    QCoreApplication::installTranslator(new QtTranslation(&application));
}
