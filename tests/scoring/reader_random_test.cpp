// The number reader on seeded random texts, judged exactly: a reading x of a decimal value v is
// right when v lies within half the gap to each neighbour of x, a tie going to the even
// significand. The judge has its own small integer arithmetic rather than scoring's BigInteger,
// which the reader itself computes with: a fault there would otherwise pass unseen. It needs no
// x87 unit, so it runs on every build. FELVORA_READER_SEED chooses another seed.
#include "scoring/decimal_number.h"
#include "scoring/nearest_float80.h"

#include "scoring_support.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using scoring::Float80;

// Unsigned integers of any size: only what the judge and the making of texts need.
class Exact {
public:
    explicit Exact(std::uint64_t value = 0) {
        for (; value != 0; value >>= 32)
            words_.push_back(static_cast<std::uint32_t>(value));
    }

    static Exact fromDecimal(const std::string &digits) {
        Exact result;
        for (std::size_t at = 0; at < digits.size(); at += 9) {
            const std::string chunk = digits.substr(at, 9);
            std::uint32_t scale = 1;
            for (std::size_t i = 0; i < chunk.size(); ++i)
                scale *= 10;
            result.multiplyAdd(scale, static_cast<std::uint32_t>(std::stoul(chunk)));
        }
        return result;
    }

    // this x factor + addend
    void multiplyAdd(std::uint32_t factor, std::uint32_t addend = 0) {
        std::uint64_t carry = addend;
        for (std::uint32_t &word : words_) {
            carry += std::uint64_t{word} * factor;
            word = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0)
            words_.push_back(static_cast<std::uint32_t>(carry));
        trim();
    }

    void multiplyByPowerOfFive(long long exponent) {
        for (; exponent >= 13; exponent -= 13)
            multiplyAdd(1220703125); // 5^13, the largest power of five below 2^32
        for (; exponent > 0; --exponent)
            multiplyAdd(5);
    }

    Exact times(const Exact &other) const {
        Exact product;
        product.words_.assign(words_.size() + other.words_.size(), 0);
        for (std::size_t i = 0; i < words_.size(); ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < other.words_.size(); ++j) {
                carry += std::uint64_t{words_[i]} * other.words_[j] + product.words_[i + j];
                product.words_[i + j] = static_cast<std::uint32_t>(carry);
                carry >>= 32;
            }
            product.words_[i + other.words_.size()] = static_cast<std::uint32_t>(carry);
        }
        product.trim();
        return product;
    }

    void shiftLeft(long long bits) {
        if (words_.empty() || bits <= 0)
            return;
        words_.insert(words_.begin(), static_cast<std::size_t>(bits / 32), 0);
        const int rest = static_cast<int>(bits % 32);
        if (rest == 0)
            return;
        std::uint32_t carry = 0;
        for (std::uint32_t &word : words_) {
            const std::uint32_t next = word >> (32 - rest);
            word = (word << rest) | carry;
            carry = next;
        }
        if (carry != 0)
            words_.push_back(carry);
    }

    friend int compare(const Exact &a, const Exact &b) {
        if (a.words_.size() != b.words_.size())
            return a.words_.size() < b.words_.size() ? -1 : 1;
        for (std::size_t i = a.words_.size(); i-- > 0;)
            if (a.words_[i] != b.words_[i])
                return a.words_[i] < b.words_[i] ? -1 : 1;
        return 0;
    }

    std::string decimal() const {
        Exact rest = *this;
        std::string digits;
        while (!rest.words_.empty()) {
            std::uint64_t remainder = 0;
            for (std::size_t i = rest.words_.size(); i-- > 0;) {
                remainder = (remainder << 32) | rest.words_[i];
                rest.words_[i] = static_cast<std::uint32_t>(remainder / 1000000000);
                remainder %= 1000000000;
            }
            rest.trim();
            for (int i = 0; i < 9; ++i, remainder /= 10)
                digits.push_back(static_cast<char>('0' + remainder % 10));
        }
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
        std::reverse(digits.begin(), digits.end());
        return digits.empty() ? "0" : digits;
    }

private:
    void trim() {
        while (!words_.empty() && words_.back() == 0)
            words_.pop_back();
    }

    std::vector<std::uint32_t> words_; // least significant first
};

// A decimal value: digits x 10^scale, the digits as written (leading zeros allowed).
struct Decimal {
    std::string digits;
    long long scale = 0;
};

// A decimal value digits x 10^scale held as an exact fraction a x 2^scale / b, with b a power of
// five, to compare with bounds n x 2^k.
class Value {
public:
    explicit Value(const Decimal &v) : a_(Exact::fromDecimal(v.digits)), b_(1), scale_(v.scale) {
        if (scale_ >= 0)
            a_.multiplyByPowerOfFive(scale_);
        else
            b_.multiplyByPowerOfFive(-scale_);
    }

    // -1, 0 or 1 as the value is below, at or above n x 2^k.
    int compareWith(const Exact &n, long long k) const {
        Exact left = a_;
        Exact right = b_.times(n);
        if (scale_ > k)
            left.shiftLeft(scale_ - k);
        else
            right.shiftLeft(k - scale_);
        return compare(left, right);
    }

private:
    Exact a_;
    Exact b_;
    long long scale_;
};

constexpr int bias = 16383;
constexpr std::uint64_t integerBit = std::uint64_t{1} << 63;

// 2 x significand + offset (offset -1 only for a significand of at least 1), exactly.
Exact twiceWith(std::uint64_t significand, int offset) {
    Exact result(offset < 0 ? significand - 1 : significand);
    result.multiplyAdd(2, offset == 0 ? 0 : 1);
    return result;
}

// Why the reading is wrong, or nothing when it is the nearest extended value (ties to even).
std::optional<std::string> judge(const Decimal &decimal, bool negative,
                                 const std::optional<Float80> &read) {
    const bool zero = decimal.digits.find_first_not_of('0') == std::string::npos;
    const Value v(decimal);
    // Overflow: from the largest value plus half its gap on (a tie goes beyond it: odd).
    const Exact largestPlusHalf = twiceWith(~std::uint64_t{0}, 1);
    const long long largestExponent = 0x7FFE - bias - 63;
    if (!read)
        return v.compareWith(largestPlusHalf, largestExponent - 1) >= 0
                   ? std::nullopt
                   : std::optional<std::string>("read as overflowing");
    if (scoring::float80::isNegative(*read) != negative)
        return "the wrong sign";
    const int biased = read->signExponent & 0x7FFF;
    const std::uint64_t m = read->significand;
    if (zero)
        return m == 0 && biased == 0 ? std::nullopt
                                     : std::optional<std::string>("zero read as nonzero");
    if (biased == 0x7FFF)
        return "an infinity";
    if ((biased == 0) == ((m & integerBit) != 0))
        return "an integer bit that does not match the exponent";
    const long long e = (biased == 0 ? 1 : biased) - bias - 63; // x = m x 2^e
    const bool even = (m & 1) == 0;
    const auto within = [even](int side, int order) { // order: v against the bound
        return side < 0 ? order > 0 || (order == 0 && even) : order < 0 || (order == 0 && even);
    };
    if (m != 0) {
        // Half the gap below; at a power of two (not the smallest normal) that gap is halved.
        const bool narrower = m == integerBit && biased > 1;
        Exact below = twiceWith(m, -1);
        if (narrower)
            below.multiplyAdd(2, 1); // 4m - 1
        if (!within(-1, v.compareWith(below, narrower ? e - 2 : e - 1)))
            return "below the halfway point to the value beneath";
    }
    if (!within(1, v.compareWith(twiceWith(m, 1), e - 1)))
        return "above the halfway point to the value above";
    return std::nullopt;
}

// A text for the number reader, with the value it stands for.
struct Case {
    std::string text;
    std::string separator;
    Decimal value;
    bool negative = false;
};

class Texts {
public:
    explicit Texts(std::uint64_t seed) : random_(seed) {}

    // Digits of any length, the point anywhere, exponents anywhere the reader takes them.
    Case anyText() {
        const std::size_t length = 1 + below(pick(16) ? 13000 : pick(4) ? 400 : 30);
        std::string digits;
        for (std::size_t i = 0; i < length; ++i)
            digits.push_back(static_cast<char>('0' + below(10)));
        const long long range = pick(3) ? 40 : pick(2) ? 4999 : 600;
        long long exponent = static_cast<long long>(below(2 * range + 1)) - range;
        if (pick(3)) // near the smallest and the largest values
            exponent = (pick(2) ? -4951 : 4932) - static_cast<long long>(length) +
                       static_cast<long long>(below(60)) - 30;
        exponent = std::clamp(exponent, -static_cast<long long>(length) - 4999, 4999LL);
        return write({digits, exponent});
    }

    // Halfway between two neighbouring extended values, exactly, or just either side.
    Case nearATie() {
        int biased = static_cast<int>(below(0x7FFF));
        std::uint64_t m = random_();
        switch (below(6)) {
        case 0: // denormals and the smallest normal values, zero's neighbour among them
            biased = static_cast<int>(below(2));
            // Shifted by 0 to 64 places: 64 leaves zero (a shift that wide is undefined).
            if (const auto places = below(65); places < 64)
                m >>= places;
            else
                m = 0;
            break;
        case 1: // the largest values
            biased = 0x7FFE - static_cast<int>(below(2));
            m |= pick(2) ? ~std::uint64_t{0} : 0;
            break;
        case 2: // the numbers of a jump
            biased = 0x3FF0 + static_cast<int>(below(24));
            m &= ~std::uint64_t{0} << below(40);
            break;
        default:
            break;
        }
        m = biased == 0 ? m & ~integerBit : m | integerBit;
        // The point halfway above m x 2^e: (2m + 1) x 2^(e - 1).
        const long long e = (biased == 0 ? 1 : biased) - bias - 63;
        Exact halfway = twiceWith(m, 1);
        Decimal tie;
        if (e - 1 >= 0) {
            halfway.shiftLeft(e - 1);
        } else {
            halfway.multiplyByPowerOfFive(1 - e);
            tie.scale = e - 1;
        }
        tie.digits = halfway.decimal();
        // Either side by one unit of the tie's last digit, or by one far beyond its digits.
        const std::size_t far = pick(3) ? 0 : 1 + below(pick(12) ? 12000 : 40);
        switch (below(3)) {
        case 0: // just above
            if (far == 0)
                addToLastDigit(tie.digits, 1);
            else
                tie.digits += std::string(far - 1, '0') + "1";
            tie.scale -= static_cast<long long>(far);
            break;
        case 1: // just below
            addToLastDigit(tie.digits, -1);
            tie.digits += std::string(far, '9');
            tie.scale -= static_cast<long long>(far);
            break;
        default: // the tie itself, perhaps with trailing zeros
            tie.digits += std::string(far % 50, '0');
            tie.scale -= static_cast<long long>(far % 50);
            break;
        }
        return write(tie);
    }

private:
    // Adds 1 or -1 to a number's last digit, carrying; the number is not zero.
    static void addToLastDigit(std::string &digits, int step) {
        const char wraps = step > 0 ? '9' : '0';
        std::size_t i = digits.size();
        while (i-- > 0 && digits[i] == wraps)
            digits[i] = step > 0 ? '0' : '9';
        if (i == std::string::npos)
            digits.insert(digits.begin(), '1');
        else
            digits[i] = static_cast<char>(digits[i] + step);
    }

    bool pick(unsigned oneIn) { return random_() % oneIn == 0; }
    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(random_() % bound); }

    // Writes digits x 10^scale as the reader reads it: blanks, a sign, leading zeros, the
    // separator somewhere, an exponent (which the reader takes up to 4999) with leading zeros.
    Case write(Decimal value) {
        Case c;
        c.negative = pick(3);
        c.separator = pick(2) ? "," : ".";
        c.value = value;
        std::string digits = std::string(pick(4) ? below(5) : 0, '0') + value.digits;
        const auto length = static_cast<long long>(digits.size());
        // digits x 10^scale = digits[0, point) . digits[point, length) x 10^exponent
        const long long lowest = std::max(0LL, value.scale + length - 4999);
        const long long highest = std::min(length, value.scale + length + 4999);
        const long long point = lowest + static_cast<long long>(below(highest - lowest + 1));
        const long long exponent = value.scale + length - point;
        c.text = std::string(below(3), ' ') + (c.negative ? "-" : pick(4) ? "+" : "");
        c.text += digits.substr(0, point);
        if (point < length || pick(4))
            c.text += c.separator + digits.substr(point);
        if (exponent != 0 || pick(4)) {
            c.text += pick(2) ? "e" : "E";
            c.text += exponent < 0 ? "-" : pick(3) ? "+" : "";
            c.text += std::string(pick(3) ? below(6) : 0, '0') + std::to_string(std::abs(exponent));
        }
        c.text += std::string(below(3), ' ');
        return c;
    }

    std::mt19937_64 random_;
};

std::uint64_t seed() {
    const char *chosen = std::getenv("FELVORA_READER_SEED");
    return chosen ? std::strtoull(chosen, nullptr, 10) : 20261215;
}

// The text shown in a failure, shortened where it runs to thousands of digits.
std::string shown(const std::string &text) {
    return text.size() <= 300 ? text
                              : text.substr(0, 150) + "[... " + std::to_string(text.size() - 300) +
                                    " characters ...]" + text.substr(text.size() - 150);
}

void check(const Case &c, std::uint64_t seed, int number) {
    const auto parsed = scoring::parseNumberText(c.text, c.separator);
    ASSERT_TRUE(parsed) << "seed " << seed << ", case " << number << ": \"" << shown(c.text)
                        << "\" was not read as a number";
    const std::optional<Float80> read = scoring::nearestFloat80(*parsed);
    const auto wrong = judge(c.value, c.negative, read);
    EXPECT_FALSE(wrong) << "seed " << seed << ", case " << number << ": \"" << shown(c.text)
                        << "\" (separator '" << c.separator << "') read as "
                        << (read ? testing::PrintToString(*read) : "overflow") << ": "
                        << wrong.value_or("");
}

TEST(ReaderRandom, AnyTextIsReadToTheNearestValue) {
    const std::uint64_t s = seed();
    Texts texts(s);
    for (int number = 0; number < 3000 && !HasFailure(); ++number)
        check(texts.anyText(), s, number);
}

TEST(ReaderRandom, TextsAtAndBesideTiesRoundToEven) {
    const std::uint64_t s = seed() + 1;
    Texts texts(s);
    for (int number = 0; number < 600 && !HasFailure(); ++number)
        check(texts.nearATie(), s, number);
}

} // namespace
