/*
 * Settles the platform from the command line, the environment and the files on disk, since no
 * application object exists yet to ask. The checks in choose run from the strongest claim to the
 * weakest: a named platform, a named X display, then Wayland, which needs a session, a plugin and
 * a socket in turn. The first Wayland check that fails gives the message, so each one can rely on
 * those before it.
 */
#include "window/window_system.h"

#include "window/message.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Whether one of Qt's own options is on the command line, with one dash or two.
bool qtOptionGiven(int argc, char **argv, const char *name) {
    for (int i = 1; i < argc; ++i) {
        const char *option = argv[i];
        // Drops one of two dashes, so "--platform" and "-platform" both compare as "platform".
        if (option[0] == '-' && option[1] == '-')
            ++option;
        if (option[0] == '-' && std::strcmp(option + 1, name) == 0)
            return true;
    }
    return false;
}

bool waylandSession() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qgetenv("XDG_SESSION_TYPE") == "wayland";
}

// Looks through the platform plugins' descriptions the way Qt does, without loading any.
bool waylandPluginInstalled() {
    QStringList folders;
    for (const QString &path : QCoreApplication::libraryPaths())
        folders << path + QStringLiteral("/platforms");
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM_PLUGIN_PATH"))
        folders << qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    for (const QString &folder : folders) {
        const QDir dir(folder);
        for (const QString &file : dir.entryList(QDir::Files)) {
            const QJsonObject about = QPluginLoader(dir.filePath(file)).metaData();
            const QJsonArray keys = about.value(QStringLiteral("MetaData"))
                                        .toObject()
                                        .value(QStringLiteral("Keys"))
                                        .toArray();
            for (const auto &key : keys) {
                if (key.toString().compare(QStringLiteral("wayland"), Qt::CaseInsensitive) == 0)
                    return true;
            }
        }
    }
    return false;
}

// The socket the Wayland client library connects to, unless it is handed one (WAYLAND_SOCKET).
QString waylandSocket() {
    QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = QStringLiteral("wayland-0");
    // An absolute WAYLAND_DISPLAY is the socket's path itself; a bare "wayland-1" with
    // XDG_RUNTIME_DIR at /run/user/1000 gives /run/user/1000/wayland-1.
    if (QDir::isAbsolutePath(name))
        return name;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // An empty result means that the folder is unknown, which choose reports in words of its own.
    return runtime.isEmpty() ? QString() : runtime + QLatin1Char('/') + name;
}

bool waylandDisplayReachable() {
    // A socket handed over is already open, so there is no path to look up.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return true;
    const QString socket = waylandSocket();
    std::error_code unknown;
    // Looks only at the file's type and makes no connection. With the error code passed in, a
    // missing path gives false instead of an exception.
    return !socket.isEmpty() &&
           std::filesystem::is_socket(QFile::encodeName(socket).toStdString(), unknown);
}

bool refuse(const QString &reason) {
    printMessage(reason);
    return false;
}

} // namespace

bool windowSystem::choose(int argc, char **argv) {
    if (qtOptionGiven(argc, argv, "platform") || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true; // the user's own choice stands
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || qtOptionGiven(argc, argv, "display")) {
        // Set in the environment because Qt reads it when the application object is made, so this
        // must run before that. Outside a Wayland session Qt's own choice is left alone.
        if (waylandSession())
            qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    if (!waylandSession())
        return refuse(QStringLiteral(
            "no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set"));
    if (!waylandPluginInstalled())
        return refuse(QStringLiteral("this Wayland session has no X display (XWayland) and Qt's "
                                     "Wayland platform plugin (package qt6-wayland) is not "
                                     "installed"));
    if (!waylandDisplayReachable())
        return refuse(waylandSocket().isEmpty()
                          ? QStringLiteral("no X display, and XDG_RUNTIME_DIR, where the Wayland "
                                           "display is found, is not set")
                          : QStringLiteral("no X display, and no Wayland display at %1")
                                .arg(waylandSocket()));
    // Nothing is set here: with no X display named, Qt is left to pick Wayland by itself.
    return true;
}

bool windowSystem::reportsWindowPosition() {
    // The prefix also takes in variants such as "wayland-egl". Ask only once the application
    // object exists, as the platform has no name before that.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
