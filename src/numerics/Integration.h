#pragma once
// Adaptive Simpson integration, optionally with the table of the cumulative integral at each leaf.

#include "numerics/IFunction.h"

#include <string>
#include <vector>

namespace Morvek::Statistics {

struct CdfEntry {
    double x = 0;
    // Integral from the lower bound up to x.
    double cdf = 0;
};

class Integration {
public:
    // One node of the refinement tree, stored in a flat list; halves are appended to the list.
    struct Interval {
        double x0 = 0, x1 = 0, x2 = 0;
        double y0 = 0, y1 = 0, y2 = 0;
        double area = 0;
        // Positions of the halves, -1 while undivided.
        int leftIndex = -1, rightIndex = -1;

        Interval(double xBegin, double xEnd, const IFunction& func);
        // "Interval(x0,x1,x2) y(y0,y1,y2) area=a left=l right=r".
        std::string ToString() const;
    };

    // Every branch is divided at least minIteration times and at most maxIteration times; it stops
    // earlier once the relative change is below epsilon. The cost doubles with each extra level, so keep
    // maxIteration modest. cdfOut, when given, is refilled with one entry per leaf, left to right.
    static double IntegrateAdaptive(const IFunction& func, double xMin, double xMax, int minIteration,
                                    int maxIteration, double epsilon, std::vector<CdfEntry>* cdfOut = nullptr);

    static double IntegrateSimpson(double x0, double x1, double x2, double y0, double y1, double y2);

    static void TryDivide(std::vector<Interval>& intervals, int index, int minIteration, int maxIteration,
                          double epsilon, const IFunction& func, int depth);
};

}  // namespace Morvek::Statistics
