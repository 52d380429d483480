#pragma once

#include "settings/ini_file.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// What the window's four handlers do, apart from any window toolkit: what they read, compute and
// store, and which failures leave them for the error box. Each window (Qt, Win32) only makes its
// controls, hands their texts over and shows what comes back. Texts here are UTF-8.
namespace handlers {

// The window's position and its two remembered texts.
struct Remembered {
    int left = 0;
    int top = 0;
    std::string kpoint;
    std::string length;
};

// The state that the window keeps beside its controls, and the handlers' work on it.
class Form {
public:
    // FormCreate: takes the working directory, makes the settings-file object on it and loads the
    // position, the K-point text and the length text, each with its default. Never fails.
    Remembered FormCreate();

    // FormClose: saves the position and the two texts in one save of the settings file. Throws
    // settings::WriteRefused ("Unable to write to <path>") when the file refuses it.
    void FormClose(const Remembered &values);

    // zmena: whether the calculate button is to be enabled for this K-point and length. Stores
    // the probe value in vysledek when they pass; never fails.
    bool zmena(std::string_view kpoint, std::string_view length, std::string_view separator);

    // Vypocist: the points text of the jump; stores the total in vysledek. Throws
    // scoring::Failure, and then vysledek keeps its old value.
    std::string Vypocist(std::string_view length, std::string_view kpoint, std::string_view prvni,
                         std::string_view druha, std::string_view treti,
                         std::string_view separator);

    double vysledek = 0; // the last value the check or the calculation stored
    std::unique_ptr<settings::TIniFile> soubor; // the settings file, for the whole run
    std::filesystem::path adresar;              // the working directory at start, as its bytes
};

} // namespace handlers
