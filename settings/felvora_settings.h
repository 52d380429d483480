#pragma once

#include "settings/felvora_keys.h"

#include <filesystem>

namespace settings::felvora {

// The settings file's path in `directory`, the working directory when the window is created.
std::filesystem::path filePath(const std::filesystem::path &directory);

} // namespace settings::felvora
