#include "handlers/error_box.h"

namespace handlers {

std::string withFullStop(std::string_view message) {
    // The last byte of a character beyond ASCII is above 0x7F in UTF-8.
    if (message.empty() || static_cast<unsigned char>(message.back()) <= '.')
        return std::string(message);
    return std::string(message) + '.';
}

} // namespace handlers
