/*
 * Binds the reading template to ProgramEngine, so callers of readNumber name no engine.
 */
#include "scoring/number_reader.h"

namespace scoring {

std::optional<Extended> readNumber(std::string_view text, std::string_view separator) {
    return readNumberWith<ProgramEngine>(text, separator);
}

} // namespace scoring
