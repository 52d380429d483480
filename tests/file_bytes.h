// A file's bytes as the tests read them, through the C++ library alone (neither the code under
// test nor its system calls), on every system: one reader for every test folder.
#pragma once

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

} // namespace test_files
