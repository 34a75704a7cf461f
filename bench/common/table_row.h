#pragma once

// One row of the table `make bench` prints at the end: what was measured,
// the baseline of the same run it is held against, their ratio and the
// lowest ratio that passes. Every benchmark prints its rows this way and
// exits 0 once it has measured; scripts/run-bench gathers the rows, prints
// them as one table and only then decides the run's exit status, so one
// figure below its target never hides the others.

#include <cstdio>
#include <string>

namespace tessel::bench {

// Marks a row among a program's other output; run-bench reads these lines.
inline constexpr const char* kRowTag = "@row";

inline void printRow(const std::string& name, const std::string& figure,
                     const std::string& baseline, double ratio, double target) {
    std::printf("%s\t%s\t%s\t%s\t%.3f\t%.2f\n", kRowTag, name.c_str(), figure.c_str(),
                baseline.c_str(), ratio, target);
    std::fflush(stdout);
}

// A figure shown for information, held to no target.
inline void printReportRow(const std::string& name, const std::string& figure,
                           const std::string& baseline) {
    std::printf("%s\t%s\t%s\t%s\t-\treport\n", kRowTag, name.c_str(), figure.c_str(),
                baseline.c_str());
    std::fflush(stdout);
}

// "%.3f s" and the like, for the figure and baseline columns.
template <class... Args>
std::string text(const char* format, Args... args) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// Every bulk transfer is held to the same two figures: at least 0.99 of a
// raw client making the very same exchanges on the same line in the same
// run, and at least 0.97 of the wire limit of both directions.
inline constexpr double kBulkRawTarget = 0.99;
inline constexpr double kBulkWireTarget = 0.97;

inline void printBulkRows(const std::string& name, double engineSeconds, double rawSeconds,
                          double wireLimitSeconds) {
    printRow(name + " vs raw client", text("%.2f s", engineSeconds), text("%.2f s raw", rawSeconds),
             rawSeconds / engineSeconds, kBulkRawTarget);
    printRow(name + " vs wire limit", text("%.2f s", engineSeconds),
             text("%.2f s wire", wireLimitSeconds), wireLimitSeconds / engineSeconds,
             kBulkWireTarget);
}

}  // namespace tessel::bench
