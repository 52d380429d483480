/*
 * Converts whole texts between UTF-8 and UTF-16 bytes in either byte order, one code point at a
 * time, leaving the UTF-8 side to text::utf8. Decoding gives up at the first malformed unit, while
 * encoding has no failure result.
 */
#include "text/utf16.h"

#include "text/utf8.h"

namespace text::utf16 {

std::optional<std::string> toUtf8(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    // Reads two bytes from i, which stays in range because odd sizes are turned away above.
    const auto unit = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    std::string utf8;
    utf8.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xDC00 && c <= 0xDFFF)
            return std::nullopt;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 2 >= bytes.size())
                return std::nullopt;
            const char16_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF)
                return std::nullopt;
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        utf8::append(utf8, c);
    }
    return utf8;
}

std::string fromUtf8(std::string_view utf8, bool bigEndian) {
    std::string bytes;
    bytes.reserve(utf8.size() * 2);
    const auto put = [&](char32_t unit) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    };
    for (std::size_t position = 0; position < utf8.size();) {
        // Moves position on by at least one byte, so the loop ends; an invalid sequence is written
        // as U+FFFD.
        const char32_t c = utf8::nextCodePoint(utf8, position);
        if (c >= 0x10000) {
            put(0xD800 + ((c - 0x10000) >> 10));
            put(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            put(c);
        }
    }
    return bytes;
}

} // namespace text::utf16
