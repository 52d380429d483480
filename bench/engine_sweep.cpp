// A seeded random sweep of the portable engine against each reference this build has, the x87
// unit (x86-64) and GNU MPFR: every operation on random operands (all exponents, near neighbours
// for cancellation, denormals, the edges of a double) and the number reader on random texts.
// Prints the cases compared and every disagreement; fails when there is one.
//
// usage: engine_sweep [CASES [SEED]]   (default 1000000 cases of each kind, seed 1)
#include "scoring/number_text.h"
#include "scoring/portable_engine.h"
#include "tests/scoring/references.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <type_traits>

namespace {

using scoring::Float80;
using scoring::PortableEngine;

using scoring_test::bitsOf;
using scoring_test::forEachReference;
using scoring_test::valueOf;

// Bits of a result or the failure's message, as text to compare and to show.
template <class F> std::string outcome(F &&f) {
    try {
        const auto r = f();
        char text[48];
        if constexpr (std::is_same_v<decltype(r), const double>)
            std::snprintf(text, sizeof text, "%a", r);
        else {
            const Float80 bits = bitsOf(r);
            std::snprintf(text, sizeof text, "%04x:%016llx", bits.signExponent,
                          static_cast<unsigned long long>(bits.significand));
        }
        return text;
    } catch (const scoring::Failure &failure) {
        return failure.what();
    }
}

// The next extended value away from zero (`up`) or towards it, on the bits: the largest values
// and zero stay.
Float80 neighbour(Float80 a, bool up) {
    const std::uint16_t sign = a.signExponent & 0x8000;
    const int exponent = a.signExponent & 0x7FFF;
    std::uint64_t significand = a.significand;
    int e = exponent;
    if (up) {
        if (exponent == 0x7FFE && significand == ~std::uint64_t{0})
            return a;
        if (significand == ~std::uint64_t{0}) {
            significand = std::uint64_t{1} << 63;
            ++e;
        } else if (++significand == std::uint64_t{1} << 63 && e == 0) {
            e = 1; // the largest denormal's neighbour is the smallest normal value
        }
    } else {
        if (exponent == 0 && significand == 0)
            return a;
        if (significand == std::uint64_t{1} << 63 && e > 0) {
            significand = e == 1 ? significand - 1 : ~std::uint64_t{0};
            --e;
        } else {
            --significand;
        }
    }
    return {significand, static_cast<std::uint16_t>(sign | e)};
}

// The value times 2^k, on the bits, where it stays a normal value or becomes a denormal; the
// bits shifted out of a denormal are dropped. Beyond the largest values it stays.
Float80 scaled(Float80 a, int k) {
    const std::uint16_t sign = a.signExponent & 0x8000;
    int e = a.signExponent & 0x7FFF;
    std::uint64_t significand = a.significand;
    if (significand == 0)
        return a;
    if (e == 0) { // a denormal as a normal significand with a lower exponent
        e = 1;
        while (!(significand >> 63)) {
            significand <<= 1;
            --e;
        }
    }
    e += k;
    if (e > 0x7FFE)
        return a;
    if (e <= 0) {
        const int shift = 1 - e;
        significand = shift > 63 ? 0 : significand >> shift;
        e = 0;
    }
    return {significand, static_cast<std::uint16_t>(sign | e)};
}

class Sweep {
public:
    explicit Sweep(std::uint64_t seed) : random_(seed) {}

    // A finite extended value: any exponent, or one near the boundaries, or a denormal.
    Float80 value() {
        std::uint64_t significand = random_();
        std::uint16_t exponent;
        switch (random_() % 8) {
        case 0: // denormals and the smallest normal values
            exponent = static_cast<std::uint16_t>(random_() % 3);
            significand >>= random_() % 64;
            break;
        case 1: // near the largest values
            exponent = static_cast<std::uint16_t>(0x7FFE - random_() % 3);
            break;
        case 2: // near the edges of a double's range, and its ties
            exponent = static_cast<std::uint16_t>(random_() % 2 ? 0x43FE - random_() % 2
                                                                : 0x3BCB + random_() % 60);
            significand &= ~std::uint64_t{0} << (random_() % 16);
            break;
        case 3: // the numbers of a jump
            exponent = static_cast<std::uint16_t>(0x3FF0 + random_() % 24);
            break;
        default:
            exponent = static_cast<std::uint16_t>(random_() % 0x7FFF);
        }
        if (random_() % 4 == 0) // few significant bits: exact results and ties
            significand &= ~std::uint64_t{0} << (random_() % 64);
        if (exponent == 0)
            significand &= ~(std::uint64_t{1} << 63);
        else
            significand |= std::uint64_t{1} << 63;
        if (random_() % 2)
            exponent |= 0x8000;
        return {significand, exponent};
    }

    // A value close to `a`: a few ulps or a small factor away, for cancellation and ties.
    Float80 near(Float80 a) {
        Float80 b = a;
        switch (random_() % 3) {
        case 0:
            for (auto steps = random_() % 4; steps > 0; --steps)
                b = neighbour(b, random_() % 2);
            break;
        case 1:
            b = scaled(a, static_cast<int>(random_() % 130) - 65);
            break;
        default:
            b.signExponent ^= 0x8000;
        }
        return b;
    }

    std::string text() {
        std::string t;
        if (random_() % 3 == 0)
            t += random_() % 2 ? "-" : "+";
        const auto digits = 1 + random_() % (random_() % 8 == 0 ? 60 : 21);
        const auto point = random_() % (digits + 1);
        for (std::uint64_t i = 0; i < digits; ++i) {
            if (i == point)
                t += '.';
            t += static_cast<char>('0' + random_() % 10);
        }
        if (random_() % 2) {
            const int range = random_() % 4 == 0 ? 5000 : 40;
            t += 'e' + std::to_string(static_cast<int>(random_() % (2 * range + 1)) - range);
        }
        return t;
    }

    std::uint64_t next() { return random_(); }

private:
    std::mt19937_64 random_;
};

struct Tally {
    long long compared = 0;
    long long disagreed = 0;

    void compare(const char *what, const char *reference, const std::string &portable,
                 const std::string &other, const std::string &operands) {
        ++compared;
        if (portable == other)
            return;
        if (++disagreed <= 20)
            std::printf("DISAGREE %s %s: portable %s, %s %s\n", what, operands.c_str(),
                        portable.c_str(), reference, other.c_str());
    }
};

std::string describe(Float80 a) {
    return outcome([&] { return a; });
}

} // namespace

int main(int argc, char **argv) {
    const long long cases = argc > 1 ? std::atoll(argv[1]) : 1000000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    Sweep sweep(seed);
    Tally tally;
    const auto start = std::chrono::steady_clock::now();

    for (long long i = 0; i < cases; ++i) {
        const Float80 a = sweep.value();
        const Float80 b = sweep.next() % 2 ? sweep.near(a) : sweep.value();
        const std::string text = sweep.text();
        const std::string pair = describe(a) + " " + describe(b);
        const std::string added = outcome([&] { return PortableEngine::add(a, b); });
        const std::string subtracted = outcome([&] { return PortableEngine::subtract(a, b); });
        const std::string multiplied = outcome([&] { return PortableEngine::multiply(a, b); });
        const std::string divided = outcome([&] { return PortableEngine::divide(a, b); });
        const std::string root = outcome([&] { return PortableEngine::squareRoot(a); });
        const std::string asDouble = outcome([&] { return PortableEngine::toDouble(a); });
        const std::string read =
            outcome([&] { return scoring::StrToFloat<PortableEngine>(text, "."); });
        forEachReference([&]<class R>(const char *reference) {
            const auto x = valueOf<R>(a);
            const auto y = valueOf<R>(b);
            tally.compare("add", reference, added, outcome([&] { return R::add(x, y); }), pair);
            tally.compare("subtract", reference, subtracted,
                          outcome([&] { return R::subtract(x, y); }), pair);
            tally.compare("multiply", reference, multiplied,
                          outcome([&] { return R::multiply(x, y); }), pair);
            tally.compare("divide", reference, divided, outcome([&] { return R::divide(x, y); }),
                          pair);
            tally.compare("sqrt", reference, root, outcome([&] { return R::squareRoot(x); }),
                          describe(a));
            tally.compare("double", reference, asDouble, outcome([&] { return R::toDouble(x); }),
                          describe(a));
            tally.compare("read", reference, read,
                          outcome([&] { return scoring::StrToFloat<R>(text, "."); }), text);
        });
    }

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string references;
    forEachReference([&]<class R>(const char *reference) {
        references += (references.empty() ? "" : " and ") + std::string(reference);
    });
    std::printf("engine sweep, seed %llu, portable against %s: %lld cases compared (add, "
                "subtract, multiply, divide, sqrt, to double, read, %lld of each) in %.1f s, %lld "
                "disagreements\n",
                static_cast<unsigned long long>(seed), references.c_str(), tally.compared, cases,
                seconds, tally.disagreed);
    return tally.disagreed == 0 ? 0 : 1;
}
