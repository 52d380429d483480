/*
 * Checks the conversion between Windows-1250 and UTF-8 in both directions. Bytes that the C
 * library's iconv can convert are compared with its result one at a time; fixed strings then cover
 * what iconv cannot settle, namely unassigned bytes, characters outside the code page and
 * malformed UTF-8.
 */
#include "text/cp1250.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <string>

namespace cp1250 = text::cp1250;

namespace {

// The C library's own converter, as an independent reference for the table.
std::string iconvToUtf8(unsigned char byte) {
    // The result is not checked here, so a caller must first make sure that this converter opens,
    // as the test below does with its probe.
    iconv_t converter = iconv_open("UTF-8", "CP1250");
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char *inPointer = in;
    char *outPointer = out;
    std::size_t inLeft = 1, outLeft = sizeof out;
    const std::size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    // iconv moves outPointer past the last byte written, which gives the length; an empty string
    // means that the byte has no character.
    return result == static_cast<std::size_t>(-1) ? std::string() : std::string(out, outPointer);
}

TEST(Cp1250, AgreesWithTheCLibraryOnEveryAssignedByte) {
    const iconv_t probe = iconv_open("UTF-8", "CP1250");
    if (probe == reinterpret_cast<iconv_t>(-1))
        GTEST_SKIP() << "this C library has no Windows-1250 converter to compare with";
    iconv_close(probe);
    int assigned = 0;
    for (int byte = 0x01; byte <= 0xFF; ++byte) {
        const std::string reference = iconvToUtf8(static_cast<unsigned char>(byte));
        if (reference.empty())
            continue; // one of the unassigned bytes
        ++assigned;
        const std::string single(1, static_cast<char>(byte));
        EXPECT_EQ(cp1250::toUtf8(single), reference) << std::hex << byte;
        EXPECT_EQ(cp1250::fromUtf8(reference), single) << std::hex << byte;
    }
    // 255 bytes are tried and five are unassigned (81, 83, 88, 90 and 98), which leaves 250.
    // Without this count, a converter that rejected everything would pass.
    EXPECT_EQ(assigned, 250);
}

TEST(Cp1250, CzechLettersOfTheSettingsFile) {
    EXPECT_EQ(cp1250::fromUtf8("nastavení délka levý"), "nastaven\xED d\xE9lka lev\xFD");
    EXPECT_EQ(cp1250::fromUtf8("Příliš žluťoučký kůň"),
              "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2");
}

TEST(Cp1250, UnassignedBytesSurviveARoundTrip) {
    const std::string unassigned = "\x81\x83\x88\x90\x98";
    EXPECT_EQ(cp1250::fromUtf8(cp1250::toUtf8(unassigned)), unassigned);
}

TEST(Cp1250, WhatItCannotHoldBecomesAQuestionMark) {
    EXPECT_EQ(cp1250::fromUtf8("日本 120"), "?? 120");
    EXPECT_EQ(cp1250::fromUtf8("\xF0\x9F\x8E\xBF"), "?"); // one character outside the BMP
    EXPECT_FALSE(cp1250::canEncode(U'日'));
    EXPECT_TRUE(cp1250::canEncode(U'ů'));
}

TEST(Cp1250, InvalidUtf8BecomesQuestionMarks) {
    // The literal is split because a hexadecimal escape would otherwise take the b as another
    // digit.
    EXPECT_EQ(cp1250::fromUtf8("a\xFF"
                               "b"),
              "a?b");
    EXPECT_EQ(cp1250::fromUtf8("\xC3"), "?");           // cut short
    EXPECT_EQ(cp1250::fromUtf8("\xC0\xAF"), "??");      // overlong "/"
    EXPECT_EQ(cp1250::fromUtf8("\xED\xA0\x80"), "???"); // a surrogate
    // The explicit length 3 keeps the zero byte and the b after it, which a plain C string would
    // lose.
    EXPECT_EQ(cp1250::fromUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

} // namespace
