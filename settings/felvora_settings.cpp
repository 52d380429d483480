#include "settings/felvora_settings.h"

#include <cerrno>
#include <string>
#include <unistd.h>

namespace settings::felvora {

std::filesystem::path workingDirectory() {
    std::string directory(256, '\0');
    while (!::getcwd(directory.data(), directory.size())) {
        if (errno != ERANGE)
            return {};
        directory.resize(directory.size() * 2);
    }
    directory.resize(directory.find('\0'));
    return directory;
}

std::filesystem::path filePath(const std::filesystem::path &directory) {
    return directory / fileName;
}

} // namespace settings::felvora
