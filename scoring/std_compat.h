#pragma once

#include <cstdint> // names the standard library (_LIBCPP_VERSION, __cpp_lib_bit_cast)

#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>

// The two things the scoring takes from the standard library that libc++ 13 (the web build's,
// emscripten 3.1.6) lacks: std::bit_cast and std::to_chars for floating point. Every other
// library uses its own; there the same results come from the C library.
namespace scoring::std_compat {

// The object representation of `from` as a `To` of the same size.
template <class To, class From> To bitCast(const From &from) {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
#endif
}

// Writes `value` in scientific notation with `precision` digits after the point, rounded to
// nearest as printf's %.*e is, into [first, last), without a terminating zero; returns the end of
// what was written. The C library's conversion behind the older libc++ (musl's, in the browser)
// is exact, and its decimal point is "." in the C locale, the only one that build ever has.
inline char *scientific(char *first, char *last, double value, int precision) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    const int written =
        std::snprintf(first, static_cast<std::size_t>(last - first), "%.*e", precision, value);
    return first + written;
#else
    return std::to_chars(first, last, value, std::chars_format::scientific, precision).ptr;
#endif
}

} // namespace scoring::std_compat
