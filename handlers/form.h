#pragma once

#include "settings/ini_file.h"

#include <filesystem>
#include <memory>
#include <optional>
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

    // How a close that the user asked for ended.
    enum class Closing {
        saved,   // the values are in the file; the window closes
        unsaved, // the save was refused again after a refusal; the window closes all the same
    };

    // A close asked for by the user: the save of FormClose. The first refused save throws on to
    // the error box, and the window stays with all its values; once a save has been refused, a
    // close whose save is refused again ends the window without saving, so that a user whom the
    // file refuses is never trapped. unsavedReason() then tells why.
    Closing closeRequested(const Remembered &values);

    // The session's end (logout, a termination signal): saves the values as a close does, unless
    // a close has already ended the window (and then does nothing). Never throws and shows
    // nothing, as nobody would see it: false when the save was refused, and unsavedReason() tells
    // why.
    bool saveAtSessionEnd(const Remembered &values);

    // Why the values were not saved at the end ("Unable to write to <path>"); empty when they
    // were, or before the end.
    const std::string &unsavedReason() const { return unsavedReason_; }

    double vysledek = 0; // the last value the check or the calculation stored
    std::unique_ptr<settings::TIniFile> soubor; // the settings file, for the whole run
    std::filesystem::path adresar;              // the working directory at start, as its bytes

private:
    bool refusedBefore_ = false; // a save of a close was refused before
    bool ended_ = false;         // a close has ended the window, saved or not
    std::string unsavedReason_;
};

} // namespace handlers
