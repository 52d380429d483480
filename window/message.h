#pragma once

#include <QString>
#include <string_view>

// Prints one of the program's one-line messages on stderr, as the form writes its lines
// ("felvora: <message>"), in the locale's encoding. The one place that writes them.
void printMessage(const QString &message);

// Prints a line the form has made whole, in the locale's encoding.
void printWholeLine(std::string_view line);
