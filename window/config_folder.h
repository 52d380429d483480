#pragma once

#include <QString>

// The folder that holds the settings file when the program is started from a desktop menu:
// $XDG_CONFIG_HOME/felvora, or ~/.config/felvora where XDG_CONFIG_HOME is unset or not absolute.
QString configFolder();

// Makes the configuration folder the working directory, making it first where it is missing
// (each new folder open to its owner only). Says why on stderr and returns false when it cannot.
bool enterConfigFolder();
