/*
 * Builds the refusal's message from the name of the place.
 */
#include "settings/store.h"

namespace settings {

WriteRefused::WriteRefused(std::string_view where)
    : std::runtime_error("Unable to write to " + std::string(where)) {}

} // namespace settings
