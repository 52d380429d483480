#include "text/cp1250.h"

#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace cp1250 = text::cp1250;

namespace {

// Windows' own table for code page 1250 as the reference, byte by byte; Windows gives the five
// unassigned bytes (0x81, 0x83, 0x88, 0x90, 0x98) the control characters of the same numbers.
TEST(Cp1250, AgreesWithWindowsOnEveryByte) {
    for (int byte = 0x01; byte <= 0xFF; ++byte) {
        const char single[1] = {static_cast<char>(byte)};
        wchar_t wide[2] = {};
        ASSERT_EQ(::MultiByteToWideChar(1250, 0, single, 1, wide, 2), 1) << std::hex << byte;
        char reference[8] = {};
        const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, 1, reference, 8, nullptr, nullptr);
        EXPECT_EQ(cp1250::toUtf8(std::string(single, 1)), std::string(reference, size))
            << std::hex << byte;
        EXPECT_EQ(cp1250::fromUtf8(std::string(reference, size)), std::string(single, 1))
            << std::hex << byte;
    }
}

} // namespace
