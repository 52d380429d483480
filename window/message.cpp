/*
 * Writes UTF-8 lines to stderr in the locale's encoding, adding the newline.
 */
#include "window/message.h"

#include "form/messages.h"

#include <cstdio>

void printMessage(const QString &message) {
    printWholeLine(form::line(message.toStdString()));
}

void printWholeLine(std::string_view line) {
    // The size is passed because a string_view need not end in a null.
    const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}
