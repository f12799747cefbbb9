/*
 * Checks adaptive Simpson integration by its area, its table of running areas and the number of
 * function calls. The two integer arguments are the least and greatest division depth, and epsilon
 * decides between them. A counting wrapper shows how much work a run did; its count runs on across
 * calls.
 */
#include "numerics/Integration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace Morvek::Statistics;

namespace {

class Function final : public IFunction {
public:
    explicit Function(std::function<double(double)> f) : f(std::move(f)) {}
    double Evaluate(double x) const override
    {
        ++calls;
        return f(x);
    }
    mutable int calls = 0;

private:
    std::function<double(double)> f;
};

}  // namespace

TEST(Integration, SimpsonIsExactForCubics)
{
    Function square([](double x) { return x * x; });
    std::vector<CdfEntry> cdf = {{9, 9}, {9, 9}};
    // Depth 0 leaves one Simpson step: (0 + 4 * 0.25 + 1) / 6 = 1/3 from three calls. The old
    // table entries are replaced.
    EXPECT_DOUBLE_EQ(Integration::IntegrateAdaptive(square, 0, 1, 0, 0, 1e-9, &cdf), 1.0 / 3.0);
    ASSERT_EQ(cdf.size(), 1u);
    EXPECT_DOUBLE_EQ(cdf[0].x, 1);
    EXPECT_DOUBLE_EQ(cdf[0].cdf, 1.0 / 3.0);
    EXPECT_EQ(square.calls, 3);
}

TEST(Integration, MinimumDivisionsThenConvergence)
{
    Function square([](double x) { return x * x; });
    std::vector<CdfEntry> cdf;
    double area = Integration::IntegrateAdaptive(square, 0, 1, 2, 5, 1e-9, &cdf);
    EXPECT_NEAR(area, 1.0 / 3.0, 1e-15);
    // The two forced levels give four leaves; each then tries one more division, finds no gain and
    // stays whole.
    ASSERT_EQ(cdf.size(), 4u);
    const double ends[] = {0.25, 0.5, 0.75, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(cdf[i].x, ends[i]);
        EXPECT_NEAR(cdf[i].cdf, ends[i] * ends[i] * ends[i] / 3, 1e-15);
    }
    // Root (3) plus six evaluations per attempted division: 1 + 2 + 4 attempts.
    EXPECT_EQ(square.calls, 3 + 6 * 7);

    // With epsilon 0 the rounding noise keeps dividing up to the limit.
    std::vector<CdfEntry> deep;
    Integration::IntegrateAdaptive(square, 0, 1, 0, 3, 0, &deep);
    // A full tree of depth 3 has 2^3 = 8 leaves.
    EXPECT_EQ(deep.size(), 8u);
}

TEST(Integration, RefinesWhereTheFunctionIsRough)
{
    // sqrt has an infinite slope at 0: the leaves crowd there, and the total approaches 2/3.
    Function root([](double x) { return std::sqrt(x); });
    std::vector<CdfEntry> cdf;
    double area = Integration::IntegrateAdaptive(root, 0, 1, 1, 20, 1e-7, &cdf);
    EXPECT_NEAR(area, 2.0 / 3.0, 1e-6);
    ASSERT_GT(cdf.size(), 4u);
    // The first entry ends the leftmost leaf, so this needs at least ten halvings: 2^-10 is about
    // 0.00098.
    EXPECT_LT(cdf[0].x, 1e-3);
    EXPECT_DOUBLE_EQ(cdf.back().cdf, area);
    for (size_t i = 1; i < cdf.size(); ++i) EXPECT_GT(cdf[i].x, cdf[i - 1].x);
}

TEST(Integration, NotANumberErrorCountsAsConverged)
{
    Function broken([](double) { return std::numeric_limits<double>::quiet_NaN(); });
    std::vector<CdfEntry> cdf;
    double area = Integration::IntegrateAdaptive(broken, 0, 1, 1, 10, 1e-9, &cdf);
    EXPECT_TRUE(std::isnan(area));
    // Comparisons with NaN are false, so only the forced first division happens, not a descent to
    // depth 10.
    EXPECT_EQ(cdf.size(), 2u);
}

TEST(Integration, IntervalText)
{
    Function line([](double x) { return 2 * x; });
    Integration::Interval interval(0, 1, line);
    EXPECT_EQ(interval.ToString(), "Interval(0,0.5,1) y(0,1,2) area=1 left=-1 right=-1");
}
