#pragma once

#include "settings/ini_file.h"
#include "settings/store.h"

#include <filesystem>

namespace settings {

// The desktop's store: "Felvora.ini" in the working directory at start, through the settings-file
// object, for the whole run.
class FileStore : public Store {
public:
    // Takes the working directory and makes the settings-file object on it; reads nothing yet.
    FileStore();

    Remembered load() override;
    // One save of the four keys, in their order; throws WriteRefused ("Unable to write to" and
    // the file's full path).
    void save(const Remembered &values) override;

    std::filesystem::path adresar; // the working directory at start, as its bytes
    TIniFile soubor;               // the settings file
};

// The settings file as a window's first base, made before the form that it is given.
struct SettingsFile {
    FileStore settingsFile;
};

} // namespace settings
