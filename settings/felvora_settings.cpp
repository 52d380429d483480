#include "settings/felvora_settings.h"

namespace settings::felvora {

std::filesystem::path filePath(const std::filesystem::path &directory) {
    // The name is ASCII, widened letter by letter into the system's own kind of path: a narrow
    // name would go through the C++ locale's conversion, which Windows would set up at start for
    // this alone.
    const std::filesystem::path::string_type name(fileName.begin(), fileName.end());
    return directory / name;
}

} // namespace settings::felvora
