#include "form/messages.h"

namespace form {

std::string withFullStop(std::string_view message) {
    // The last byte of a character beyond ASCII is above 0x7F in UTF-8.
    if (message.empty() || static_cast<unsigned char>(message.back()) <= '.')
        return std::string(message);
    return std::string(message) + '.';
}

std::string line(std::string_view text) {
    return "felvora: " + std::string(text);
}

} // namespace form
