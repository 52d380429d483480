#pragma once

#include <optional>
#include <string_view>

namespace scoring {

// The points of one jump: 180 x length / K - 120 plus the three style marks, computed in
// extended precision step by step and rounded to double at the end. The texts are read in the
// order length, K-point, marks, each just before it is used; the first failure throws Failure.
double score(std::string_view length, std::string_view kpoint, std::string_view mark1,
             std::string_view mark2, std::string_view mark3, std::string_view separator);

// Whether the length and the K-point can be used for a calculation: computes 1 / sqrt(K) +
// sqrt(length) and gives that probe value, or nothing when a conversion or a step fails
// (K not above zero, length below zero, texts that are no numbers, a probe beyond a double).
std::optional<double> check(std::string_view kpoint, std::string_view length,
                            std::string_view separator);

} // namespace scoring
