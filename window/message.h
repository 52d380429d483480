#pragma once

#include <QString>

// Prints one of the program's one-line messages on stderr, as "felvora: <message>", in the
// locale's encoding. The one place that writes them.
void printMessage(const QString &message);
