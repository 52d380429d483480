/*
 * Decodes and encodes UTF-8 one code point at a time, and joins the two to repair a whole text.
 * The decoder moves the caller's position forward on each path, valid or not, so a loop that runs
 * while position is below the size ends.
 */
#include "text/utf8.h"

namespace text::utf8 {

char32_t nextCodePoint(std::string_view utf8, std::size_t &position) {
    constexpr char32_t invalid = 0xFFFD;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    // Read before any bounds check, so position must be below utf8.size().
    const unsigned char lead = byte(position);
    int length;
    char32_t codePoint;
    if (lead < 0x80) {
        ++position;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        // Stray continuation bytes, C0 and C1 (only overlong forms) and F5 to FF (beyond Unicode)
        // end here.
        ++position;
        return invalid;
    }
    if (position + static_cast<std::size_t>(length) > utf8.size()) {
        // A sequence cut off by the end skips its lead byte alone; the bytes after it are then
        // judged on their own.
        ++position;
        return invalid;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(position + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++position;
            return invalid;
        }
        // Six bits join per byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not characters.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by length: E0 80 80 decodes to 0, below 0x800, and is refused.
    if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        ++position;
        return invalid;
    }
    position += static_cast<std::size_t>(length);
    return codePoint;
}

// Does not check its argument: surrogates and values above 0x10FFFF must be kept out by the
// caller.
void append(std::string &out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string valid(std::string_view text) {
    std::string out;
    // Only a first estimate: one invalid byte grows to the three bytes of U+FFFD.
    out.reserve(text.size());
    for (std::size_t position = 0; position < text.size();)
        append(out, nextCodePoint(text, position));
    return out;
}

} // namespace text::utf8
