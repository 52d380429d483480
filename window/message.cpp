/*
 * Converts to the locale's bytes in a temporary that lives until fprintf returns.
 */
#include "window/message.h"

#include <cstdio>

void printMessage(const QString &message) {
    std::fprintf(stderr, "felvora: %s\n", message.toLocal8Bit().constData());
}
