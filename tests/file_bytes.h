// A file's bytes as the tests read them, through the C++ library alone (neither the code under
// test nor its system calls), on every system: one reader for every test folder.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace test_files {

// The whole file, or "<unreadable>" where it is missing or cannot be opened (a text that no
// settings file of the tests holds, so that a missing file never passes for an empty one).
inline std::string bytesOf(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "<unreadable>";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Bytes shown so that a test's log reads them: CR and LF by name, bytes above 127 in hex.
inline std::string visible(const std::string &bytes) {
    std::string shown;
    for (const unsigned char c : bytes) {
        char hex[8];
        if (c == '\r')
            shown += "\\r";
        else if (c == '\n')
            shown += "\\n";
        else if (c >= 0x20 && c < 0x7F)
            shown += static_cast<char>(c);
        else {
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            shown += hex;
        }
    }
    return shown;
}

} // namespace test_files
