/*
 * Runs the shared step templates in the integer engine whatever ProgramEngine selects; a failure
 * leaves score as an exception, but comes out of check as an empty result.
 */
#include "scoring/score.h"

#include "scoring/score_steps.h"

namespace scoring {

double score(std::string_view length, std::string_view kpoint, std::string_view mark1,
             std::string_view mark2, std::string_view mark3, std::string_view separator) {
    return scoreWith<PortableEngine>(length, kpoint, mark1, mark2, mark3, separator);
}

std::optional<double> check(std::string_view kpoint, std::string_view length,
                            std::string_view separator) {
    return checkWith<PortableEngine>(kpoint, length, separator);
}

} // namespace scoring
