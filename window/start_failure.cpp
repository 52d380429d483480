/*
 * Holds Qt's messages in a static list, which the plain-function handler can reach without an
 * object. The destructor replays them in order; a fatal message ends the process through fail
 * instead.
 */
#include "window/start_failure.h"

#include <cstdio>
#include <cstdlib>

StartFailure::StartFailure() : previous_(qInstallMessageHandler(hold)) {}

StartFailure::~StartFailure() {
    // Restored before the replay, since qt_message_output calls the installed handler and hold
    // would append to held_ while the loop walks it.
    qInstallMessageHandler(previous_);
    for (const Message &message : held_) {
        const QByteArray category = message.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(message.type, context, message.text);
    }
    held_.clear();
}

void StartFailure::hold(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type == QtFatalMsg)
        fail(text);
    held_.push_back({type, QString::fromUtf8(context.category ? context.category : ""), text});
}

void StartFailure::fail(const QString &fatal) {
    // The platform's own reason ("could not connect to display :99") where it gave one; else the
    // first line of Qt's verdict.
    QString reason = fatal.section(QLatin1Char('\n'), 0, 0);
    for (const Message &message : held_) {
        if (message.category.startsWith(QLatin1String("qt.qpa"))) {
            reason = message.text.section(QLatin1Char('\n'), 0, 0);
            break;
        }
    }
    std::fprintf(stderr, "felvora: %s\n", reason.toLocal8Bit().constData());
    std::fflush(stderr);
    // Runs no destructors, so the held messages are not replayed.
    std::_Exit(EXIT_FAILURE);
}
