#include "settings/ini_text.h"

namespace settings::ini_text {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

// One line of the text: where it starts, its content without the line break, and where the
// next line starts.
struct Line {
    std::size_t begin;
    std::string_view content;
    std::size_t end;
};

// The line that starts at `begin`; the text must go on there.
Line lineAt(std::string_view text, std::size_t begin) {
    const std::size_t newline = text.find('\n', begin);
    const std::size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
    std::size_t contentEnd = newline == std::string_view::npos ? text.size() : newline;
    if (contentEnd > begin && text[contentEnd - 1] == '\r')
        --contentEnd;
    return {begin, text.substr(begin, contentEnd - begin), end};
}

// "[name]" gives the name; anything else gives nothing.
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    const std::size_t close = line.find(']');
    return trimmed(line.substr(0, close));
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

// "key = value" gives both, trimmed; comments and lines without "=" give nothing.
std::optional<Entry> entry(std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() == ';')
        return std::nullopt;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return Entry{trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1))};
}

bool isQuote(char c) {
    return c == '"' || c == '\'';
}

std::string_view unquoted(std::string_view value) {
    if (value.size() >= 2 && isQuote(value.front()) && value.front() == value.back())
        return value.substr(1, value.size() - 2);
    return value;
}

// What one pass over the text finds of a key: the first line of the first `[section]`, if any,
// the key's line in it, and the section's last line that is not blank (the header when there is
// none). The pass reads each byte a few times at most and stores no list of lines.
struct Place {
    std::optional<Line> header;
    std::optional<Line> key;
    Line lastFilled{};
};

Place placeOf(std::string_view text, std::string_view section, std::string_view key) {
    Place place;
    for (std::size_t begin = 0; begin < text.size();) {
        const Line line = lineAt(text, begin);
        begin = line.end;
        const auto name = sectionName(line.content);
        if (place.header) {
            if (name)
                break; // the section ends at the next header
            if (trimmed(line.content).empty())
                continue;
            place.lastFilled = line;
            const auto e = entry(line.content);
            if (e && sameName(e->key, key)) {
                place.key = line;
                break;
            }
        } else if (name && sameName(*name, section)) {
            place.header = line;
            place.lastFilled = line;
        }
    }
    return place;
}

// Values are written so that reading gives them back: one with blanks at either end, or one
// that is itself wrapped in matching quotes, gets a pair of quotes of its own. A line break
// would end the line and let the rest pose as other keys, so it is written as a blank.
std::string storedValue(std::string_view value) {
    std::string stored(value);
    for (char &c : stored)
        if (c == '\r' || c == '\n')
            c = ' ';
    if (!stored.empty() && (isBlank(stored.front()) || isBlank(stored.back()) ||
                            unquoted(stored).size() != stored.size()))
        return '"' + stored + '"';
    return stored;
}

// New lines end the way the text's first line does; CRLF in a new file.
std::string_view lineBreakOf(std::string_view text) {
    const std::size_t newline = text.find('\n');
    if (newline != std::string_view::npos && (newline == 0 || text[newline - 1] != '\r'))
        return "\n";
    return "\r\n";
}

} // namespace

std::optional<std::string> find(std::string_view text, std::string_view section,
                                std::string_view key) {
    const Place place = placeOf(text, section, key);
    if (!place.key)
        return std::nullopt;
    return std::string(unquoted(entry(place.key->content)->value));
}

void setValue(std::string &text, std::string_view section, std::string_view key,
              std::string_view value) {
    const Place place = placeOf(text, section, key);
    const std::string keyLine = std::string(key) + '=' + storedValue(value);
    if (place.key) {
        // The line's content replaced; its own line break kept.
        text.replace(place.key->begin, place.key->content.size(), keyLine);
        return;
    }
    // A new key goes after its section's last line that is not blank; a new section at the end.
    const std::size_t at = place.header ? place.lastFilled.end : text.size();
    const std::string lineBreak(lineBreakOf(text));
    std::string added;
    // Where the text ends inside a line there, that line gets its line break first; a lone CR
    // only lacks its LF.
    if (at > 0 && text[at - 1] != '\n')
        added = text[at - 1] == '\r' ? "\n" : lineBreak;
    if (!place.header)
        added.append("[").append(section).append("]").append(lineBreak);
    added.append(keyLine).append(lineBreak);
    text.insert(at, added);
}

std::string withValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value) {
    std::string result(text);
    setValue(result, section, key, value);
    return result;
}

} // namespace settings::ini_text
