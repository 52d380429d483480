#pragma once

// Unsigned integers of any size, just what the exact decimal reading needs: built from decimal
// digits or as a power of five, shifted, and divided to a quotient of at most 128 bits.

#include "scoring/float80.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace scoring {

// The largest power of five below 2^64 is 5^27.
constexpr unsigned largestSmallPowerOfFive = 27;

// 5^exponent for exponents up to largestSmallPowerOfFive.
constexpr std::uint64_t powerOfFive(unsigned exponent) {
    std::uint64_t result = 1;
    for (; exponent > 0; --exponent)
        result *= 5;
    return result;
}

class BigInteger {
public:
    static BigInteger fromDigits(std::string_view digits);

    void multiplyBy(std::uint32_t factor);
    void multiplyByPowerOfFive(unsigned exponent);
    void shiftLeft(unsigned bits);
    unsigned bitLength() const;
    bool isZero() const { return words_.empty(); }

    // The top 128 bits with the top bit set, the bits below them summed up as a sticky bit.
    float80::Wide topBits() const;

    // floor(this / divisor), which must be below 2^128, with the sticky bit; leaves the
    // remainder in this.
    float80::Wide divideBy(const BigInteger &divisor);

private:
    void addSmall(std::uint32_t value);
    void shiftRightOne();
    int compare(const BigInteger &other) const;
    void subtract(const BigInteger &other); // other must not exceed this
    void trim();

    std::vector<std::uint32_t> words_; // least significant first, no leading zero words
};

} // namespace scoring
