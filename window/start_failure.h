#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// Turns Qt's failure to start its window system (an X display that cannot be reached, a platform
// plugin that cannot be loaded) into one line on stderr and the exit status 1, where Qt itself
// would print several lines and abort. Lives while the application object is being made: Qt's
// messages of that time are held back, and passed on as they came once the start has succeeded.
class StartFailure {
public:
    StartFailure();
    ~StartFailure();
    StartFailure(const StartFailure &) = delete;
    StartFailure &operator=(const StartFailure &) = delete;

private:
    struct Message {
        QtMsgType type;
        QString category;
        QString text;
    };
    static void hold(QtMsgType type, const QMessageLogContext &context, const QString &text);
    [[noreturn]] static void fail(const QString &fatal);

    static inline std::vector<Message> held_;
    QtMessageHandler previous_;
};
