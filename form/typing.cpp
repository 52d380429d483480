/*
 * Shapes typed or pasted text before it enters a box: cuts it at the first line break, replaces
 * what the code page lacks, then shortens it to the room left.
 */
#include "form/typing.h"

#include "form/layout.h"
#include "text/cp1250.h"

#include <algorithm>

namespace form::typing {

namespace {

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

std::u16string accepted(std::u16string_view inserted, std::size_t length, std::size_t replaced,
                        int limit) {
    const std::size_t lineBreak = inserted.find_first_of(u"\r\n");
    if (lineBreak != std::u16string_view::npos)
        inserted = inserted.substr(0, lineBreak);

    std::u16string result;
    result.reserve(inserted.size());
    for (std::size_t i = 0; i < inserted.size(); ++i) {
        const char16_t c = inserted[i];
        if (isHighSurrogate(c) && i + 1 < inserted.size() && isLowSurrogate(inserted[i + 1])) {
            result += u'?';
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c) || !text::cp1250::canEncode(c)) {
            result += u'?';
        } else {
            result += c;
        }
    }

    if (limit != layout::noLimit) {
        // Replacement is done by now, so each unit stands alone and the cut cannot split a pair.
        // With limit 5, a loaded text of 7 and 1 replaced, kept is 6 and allowed 7, so one
        // character goes in.
        const std::size_t kept = length - std::min(replaced, length);
        const std::size_t allowed = std::max(static_cast<std::size_t>(limit), length);
        result.resize(std::min(result.size(), allowed - std::min(kept, allowed)));
    }
    return result;
}

} // namespace form::typing
