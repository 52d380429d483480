/*
 * Loads and saves the remembered values through one settings-file object, whose path is built
 * once, at construction.
 */
#include "settings/file_store.h"

#include "settings/felvora_settings.h"
#include "settings/file_system.h"
#include "settings/remembered_bytes.h"

#include <string>

namespace settings {

// adresar must stay declared before soubor: members initialise in declaration order, and soubor's
// path is made from it.
FileStore::FileStore()
    : adresar(file_system::workingDirectory()), soubor(felvora::filePath(adresar)) {}

Remembered FileStore::load() {
    return readRemembered(soubor);
}

void FileStore::save(const Remembered &values) {
    using namespace felvora;
    const std::string left = std::to_string(values.left);
    const std::string top = std::to_string(values.top);
    soubor.WriteStrings(
        section,
        {{leftKey, left}, {topKey, top}, {kpointKey, values.kpoint}, {lengthKey, values.length}});
}

} // namespace settings
