/*
 * Converts between a settings file's bytes and the remembered values through FileText, which
 * decodes the bytes, takes the edits and gives the bytes back.
 */
#include "settings/remembered_bytes.h"

#include "settings/file_text.h"
#include "settings/ini_reader.h"

namespace settings {

Remembered rememberedIn(std::string_view fileBytes) {
    const auto file = FileText::decode(std::string(fileBytes));
    return readRemembered(IniReader(file ? &*file : nullptr));
}

std::optional<std::string> withRemembered(std::string fileBytes, const Remembered &values) {
    auto file = FileText::decode(std::move(fileBytes));
    if (!file)
        return std::nullopt;
    using namespace felvora;
    file->setValue(section, leftKey, std::to_string(values.left));
    file->setValue(section, topKey, std::to_string(values.top));
    file->setValue(section, kpointKey, values.kpoint);
    file->setValue(section, lengthKey, values.length);
    std::string buffer;
    const std::string_view bytes = file->fileBytes(buffer);
    // The local buffer and file both end with this function, so the viewed bytes are copied into
    // the result.
    return std::string(bytes);
}

} // namespace settings
