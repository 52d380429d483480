#include "settings/felvora_settings.h"

namespace settings::felvora {

std::filesystem::path filePath(const std::filesystem::path &directory) {
    return directory / fileName;
}

} // namespace settings::felvora
