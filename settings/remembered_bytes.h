#pragma once

#include "settings/felvora_keys.h"
#include "settings/store.h"

#include <optional>
#include <string>
#include <string_view>

// The remembered values in the settings file's own bytes, for a store that keeps the bytes
// itself rather than in a file (the browser's storage, a test's memory): the same section, keys,
// encodings and defaults as the file on the desktop, every other byte kept.
namespace settings {

// The four values with their defaults, read as reader reads them.
template <class Reader> Remembered readRemembered(const Reader &reader) {
    using namespace felvora;
    return {reader.ReadInteger(section, leftKey, leftDefault),
            reader.ReadInteger(section, topKey, topDefault),
            reader.ReadString(section, kpointKey, kpointDefault),
            reader.ReadString(section, lengthKey, lengthDefault)};
}

// The values that the file's bytes hold (every default for no bytes, or bytes that cannot be
// decoded).
Remembered rememberedIn(std::string_view fileBytes);

// The file's bytes with the four values set (a new file for empty bytes: Windows-1250, CRLF);
// nothing when the bytes cannot be decoded, since writing over them could only damage them.
std::optional<std::string> withRemembered(std::string fileBytes, const Remembered &values);

} // namespace settings
