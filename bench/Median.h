// The median of a benchmark's timings: the figure the benchmarks report, as
// the one least moved by whatever else the machine does during one run.
#pragma once

#include <algorithm>
#include <vector>

inline double Median(std::vector<double> times)
{
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

// Each measurement is taken this many times in one run.
constexpr int kBenchRounds = 5;
