#pragma once

#include <vector>

namespace tessel::bench {

struct GridFigure {
    const char* name;
    double ms;  // median of the runs
    double limitMs;
};

// 24,000 articles into the Items grid's model from a file and from a read,
// and out to a file; empty when the application is not built.
std::vector<GridFigure> gridFigures();

}  // namespace tessel::bench
