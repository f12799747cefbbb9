#include "numerics/Complex.h"
#include "numerics/FixedText.h"

#include <gtest/gtest.h>

using namespace Morvek;

TEST(FixedText, RoundsTheExactBinaryValueAndOnlyExactMidpointsAway)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {1.0005, 3, "1.000"},  // 1.000499...: the product with 1000 rounds to a midpoint, the value is below it
        {0.15, 1, "0.1"},      // 0.149999...
        {1.0015, 3, "1.002"},  // 1.001500...: just above
        {0.0625, 3, "0.063"},  // exact midpoints round away from zero
        {-0.0625, 3, "-0.063"},
        {2.5, 0, "3"},
        {-1.25, 1, "-1.3"},
    };
    for (const Case& c : cases) EXPECT_EQ(FixedText(c.value, c.decimals), c.text) << c.value;
    EXPECT_EQ(ComplexD(1.0005, 0.15).ToString(), "(1.000, 0.150)");
}
