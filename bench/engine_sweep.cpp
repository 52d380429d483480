// A seeded random sweep of the portable engine against the x87 unit: every operation on random
// operands (all exponents, near neighbours for cancellation, denormals, the edges of a double)
// and the number reader on random texts. Prints the cases compared and every disagreement;
// fails when there is one.
//
// usage: engine_sweep [CASES [SEED]]   (default 1000000 cases of each kind, seed 1)
#include "scoring/number_text.h"
#include "scoring/portable_engine.h"
#include "scoring/x87/hardware_engine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using scoring::Float80;
using scoring::HardwareEngine;
using scoring::PortableEngine;

constexpr auto bitsOf = HardwareEngine::bitsOf;
constexpr auto valueOf = HardwareEngine::valueOf;

// Bits of a result or the failure's message, as text to compare and to show.
template <class F> std::string outcome(F &&f) {
    try {
        const auto r = f();
        char text[48];
        if constexpr (std::is_same_v<decltype(r), const double>)
            std::snprintf(text, sizeof text, "%a", r);
        else {
            Float80 bits;
            if constexpr (std::is_same_v<decltype(r), const long double>)
                bits = bitsOf(r);
            else
                bits = r;
            std::snprintf(text, sizeof text, "%04x:%016llx", bits.signExponent,
                          static_cast<unsigned long long>(bits.significand));
        }
        return text;
    } catch (const scoring::Failure &failure) {
        return failure.what();
    }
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
        const long double x = valueOf(a);
        long double y = x;
        switch (random_() % 3) {
        case 0:
            for (auto steps = random_() % 4; steps > 0; --steps)
                y = std::nextafterl(y, (random_() % 2) ? HUGE_VALL : -HUGE_VALL);
            break;
        case 1:
            y = std::ldexp(x, static_cast<int>(random_() % 130) - 65);
            break;
        default:
            y = -x;
        }
        return std::isfinite(y) ? bitsOf(y) : a;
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

    void compare(const char *what, const std::string &portable, const std::string &hardware,
                 const std::string &operands) {
        ++compared;
        if (portable == hardware)
            return;
        if (++disagreed <= 20)
            std::printf("DISAGREE %s %s: portable %s, x87 %s\n", what, operands.c_str(),
                        portable.c_str(), hardware.c_str());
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
        const long double x = valueOf(a);
        const long double y = valueOf(b);
        const std::string pair = describe(a) + " " + describe(b);
        tally.compare("add", outcome([&] { return PortableEngine::add(a, b); }),
                      outcome([&] { return HardwareEngine::add(x, y); }), pair);
        tally.compare("subtract", outcome([&] { return PortableEngine::subtract(a, b); }),
                      outcome([&] { return HardwareEngine::subtract(x, y); }), pair);
        tally.compare("multiply", outcome([&] { return PortableEngine::multiply(a, b); }),
                      outcome([&] { return HardwareEngine::multiply(x, y); }), pair);
        tally.compare("divide", outcome([&] { return PortableEngine::divide(a, b); }),
                      outcome([&] { return HardwareEngine::divide(x, y); }), pair);
        tally.compare("sqrt", outcome([&] { return PortableEngine::squareRoot(a); }),
                      outcome([&] { return HardwareEngine::squareRoot(x); }), describe(a));
        tally.compare("double", outcome([&] { return PortableEngine::toDouble(a); }),
                      outcome([&] { return HardwareEngine::toDouble(x); }), describe(a));
        const std::string text = sweep.text();
        tally.compare(
            "read", outcome([&] { return scoring::StrToFloat<PortableEngine>(text, "."); }),
            outcome([&] { return scoring::StrToFloat<HardwareEngine>(text, "."); }), text);
    }

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("engine sweep, seed %llu: %lld cases compared (add, subtract, multiply, divide, "
                "sqrt, to double, read, %lld of each) in %.1f s, %lld disagreements\n",
                static_cast<unsigned long long>(seed), tally.compared, cases, seconds,
                tally.disagreed);
    return tally.disagreed == 0 ? 0 : 1;
}
