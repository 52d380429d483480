#pragma once

#include <QDir>
#include <QTemporaryDir>

// A fresh, empty working directory for one test, as a user's directory without a settings file;
// the previous one is current again afterwards.
class TemporaryWorkingDirectory {
public:
    TemporaryWorkingDirectory() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~TemporaryWorkingDirectory() { QDir::setCurrent(previous_); }
    TemporaryWorkingDirectory(const TemporaryWorkingDirectory &) = delete;
    TemporaryWorkingDirectory &operator=(const TemporaryWorkingDirectory &) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString &name) const { return dir_.filePath(name); }
    QString settingsPath() const { return filePath(QStringLiteral("Felvora.ini")); }

private:
    QString previous_;
    QTemporaryDir dir_;
};
