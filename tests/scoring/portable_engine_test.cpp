// The portable engine's square root against roots stated bit for bit (worked out exactly with
// integers): exact squares, the roots nearest to a halfway point, and the extremes of the range.
#include "scoring/portable_engine.h"

#include "scoring_support.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using scoring::Float80;
using scoring_test::bits;

struct Root {
    Float80 value;
    Float80 root;
};

TEST(PortableEngine, SquareRootRoundsToNearest) {
    const std::vector<Root> roots = {
        {bits(0x4000, 0x8000000000000000), bits(0x3FFF, 0xB504F333F9DE6484)}, // 2
        {bits(0x4000, 0xC000000000000000), bits(0x3FFF, 0xDDB3D742C265539E)}, // 3
        {bits(0x4005, 0xF000000000000000), bits(0x4002, 0xAF456E91B52C7784)}, // 120
        {bits(0x403E, 0xFFFFFFFE00000001), bits(0x401E, 0xFFFFFFFF00000000)}, // (2^32 - 1)^2
        {bits(0x3FFF, 0x8000000000000001), bits(0x3FFF, 0x8000000000000000)}, // 1 + ulp
        {bits(0x3FFF, 0xFFFFFFFFFFFFFFFF), bits(0x3FFF, 0xB504F333F9DE6484)}, // 2 - ulp
        {bits(0x4000, 0xFFFFFFFFFFFFFFFF), bits(0x3FFF, 0xFFFFFFFFFFFFFFFF)}, // 4 - ulp
        {bits(0x7FFE, 0xFFFFFFFFFFFFFFFF), bits(0x5FFE, 0xFFFFFFFFFFFFFFFF)}, // the largest
        {bits(0x0000, 0x0000000000000001), bits(0x1FE0, 0xB504F333F9DE6484)}, // smallest denormal
        {bits(0x0000, 0x7FFFFFFFFFFFFFFF), bits(0x1FFF, 0xFFFFFFFFFFFFFFFF)}, // largest denormal
    };
    for (const Root &r : roots)
        EXPECT_EQ(scoring::PortableEngine::squareRoot(r.value), r.root)
            << testing::PrintToString(r.value);
}

} // namespace
