/*
 * Derives the settings folder's path from the environment and, on request, creates it and makes it
 * the process's working directory, so that relative file names resolve there afterwards.
 */
#include "window/config_folder.h"

#include "window/message.h"

#include <QDir>
#include <QFile>

QString configFolder() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset variable reads as an empty string, which is not absolute, so it takes the fallback
    // too.
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/felvora"));
}

bool enterConfigFolder() {
    const QString folder = configFolder();
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // Each missing folder on the way, from the root down.
    QString path;
    for (const QString &part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        // Makes one level only; a failure here shows up when setCurrent is tried below.
        if (!QDir(path).exists())
            QDir().mkdir(path, ownerOnly);
    }
    if (QDir::setCurrent(folder))
        return true;
    printMessage(QStringLiteral("cannot make or enter the settings folder ") + folder);
    return false;
}
