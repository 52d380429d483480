/*
 * Does exact arithmetic on non-negative integers of any size, kept as 32-bit words with the lowest
 * first. The top word is nonzero and zero has no words; bitLength and compare rely on this, so the
 * operations that can clear high words end in trim. Values are built from digits, powers of five
 * and shifts, and leave as 128 bits through topBits or divideBy, which both record a lost
 * remainder in the lowest bit.
 */
#include "scoring/big_integer.h"

#include <bit>

namespace scoring {

using float80::Wide;

BigInteger BigInteger::fromDigits(std::string_view digits) {
    BigInteger result;
    // Nine digits at a time: the first group takes what is left over.
    std::size_t i = 0;
    // Taking the leftover first keeps the later groups full: 11 digits go as 2, then 9. A full
    // group makes scale 10^9, which still fits 32 bits.
    std::size_t group = digits.size() % 9 == 0 ? 9 : digits.size() % 9;
    while (i < digits.size()) {
        std::uint32_t value = 0;
        std::uint32_t scale = 1;
        for (std::size_t end = i + group; i < end; ++i) {
            value = value * 10 + static_cast<std::uint32_t>(digits[i] - '0');
            scale *= 10;
        }
        result.multiplyBy(scale);
        result.addSmall(value);
        group = 9;
    }
    return result;
}

void BigInteger::multiplyByPowerOfFive(unsigned exponent) {
    constexpr unsigned step = 13; // 5^13 is the largest power of five in 32 bits
    for (; exponent >= step; exponent -= step)
        multiplyBy(static_cast<std::uint32_t>(powerOfFive(step)));
    // Takes the rest: an exponent of 30 is done as 13, 13 and 4.
    multiplyBy(static_cast<std::uint32_t>(powerOfFive(exponent)));
}

void BigInteger::multiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t &word : words_) {
        // Cannot overflow: (2^32 - 1)^2 plus a carry of at most 2^32 - 1 stays below 2^64.
        const std::uint64_t product = std::uint64_t{word} * factor + carry;
        word = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0)
        words_.push_back(static_cast<std::uint32_t>(carry));
    trim();
}

void BigInteger::addSmall(std::uint32_t value) {
    std::uint64_t carry = value;
    for (std::size_t i = 0; carry != 0; ++i) {
        if (i == words_.size())
            words_.push_back(0);
        const std::uint64_t sum = std::uint64_t{words_[i]} + carry;
        words_[i] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
    }
}

void BigInteger::shiftLeft(unsigned bits) {
    // Otherwise zero would gain words of zero and break the rule on the top word.
    if (isZero())
        return;
    const unsigned wordShift = bits / 32;
    const unsigned bitShift = bits % 32;
    // Skipped for whole-word shifts, where word >> 32 would be undefined.
    if (bitShift != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t &word : words_) {
            const std::uint32_t next = word >> (32 - bitShift);
            word = (word << bitShift) | carry;
            carry = next;
        }
        if (carry != 0)
            words_.push_back(carry);
    }
    words_.insert(words_.begin(), wordShift, 0);
}

void BigInteger::shiftRightOne() {
    for (std::size_t i = 0; i < words_.size(); ++i) {
        // Going upwards reads the next word before it is shifted itself.
        const std::uint32_t high = i + 1 < words_.size() ? words_[i + 1] << 31 : 0;
        words_[i] = (words_[i] >> 1) | high;
    }
    trim();
}

unsigned BigInteger::bitLength() const {
    if (isZero())
        return 0;
    return static_cast<unsigned>(32 * words_.size()) -
           static_cast<unsigned>(std::countl_zero(words_.back()));
}

Wide BigInteger::topBits() const {
    const unsigned length = bitLength();
    Wide top = 0;
    bool sticky = false;
    // Bit `length - 1` goes to bit 127; every word below the 128 taken counts as sticky.
    for (std::size_t i = 0; i < words_.size(); ++i) {
        // The bit where this word's lowest bit lands. With a length of 130, word 0 gets -2, so its
        // two low bits drop into sticky, and word 4 gets 126, filling bits 126 and 127.
        const int position = static_cast<int>(32 * i) - static_cast<int>(length) + 128;
        const Wide word = words_[i];
        if (position >= 0)
            top |= word << position;
        else if (position > -32) {
            top |= word >> -position;
            sticky = sticky || (words_[i] << (32 + position)) != 0;
        } else
            sticky = sticky || words_[i] != 0;
    }
    return top | (sticky ? 1 : 0);
}

int BigInteger::compare(const BigInteger &other) const {
    if (words_.size() != other.words_.size())
        return words_.size() < other.words_.size() ? -1 : 1;
    for (std::size_t i = words_.size(); i-- > 0;)
        if (words_[i] != other.words_[i])
            return words_[i] < other.words_[i] ? -1 : 1;
    return 0;
}

// Needs *this >= other, which divideBy checks first; a borrow left after the top word has nowhere
// to go.
void BigInteger::subtract(const BigInteger &other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        std::int64_t difference = std::int64_t{words_[i]} - borrow -
                                  (i < other.words_.size() ? std::int64_t{other.words_[i]} : 0);
        borrow = difference < 0 ? 1 : 0;
        words_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    trim();
}

void BigInteger::trim() {
    while (!words_.empty() && words_.back() == 0)
        words_.pop_back();
}

Wide BigInteger::divideBy(const BigInteger &divisor) {
    // Long division, one quotient bit at a time from bit 127 down.
    BigInteger shifted = divisor;
    shifted.shiftLeft(127);
    Wide quotient = 0;
    // At each turn shifted is divisor * 2^bit. The divisor must be nonzero and the quotient must
    // fit 128 bits, so one subtraction per bit is enough; *this ends as the remainder.
    for (int bit = 127; bit >= 0; --bit) {
        if (compare(shifted) >= 0) {
            subtract(shifted);
            quotient |= Wide{1} << bit;
        }
        shifted.shiftRightOne();
    }
    // A remainder sets the lowest bit: 9 / 2 is 4 with 1 left over and comes back as 5.
    return quotient | (isZero() ? 0 : 1);
}

} // namespace scoring
