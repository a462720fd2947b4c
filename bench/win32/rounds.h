// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The Windows benchmarks time themselves (no benchmark library is built for the target): ours and
/// the baseline run in alternating rounds, so that a machine that slows down or speeds up weighs on
/// both alike, and each side is reported as the median of its rounds with their range, beside the
/// median and range of the per-round ratio ours / baseline and the goal for that ratio.
///
/// Example:
///   Rounds ours, bare;
///   for (int round = 0; round < 15; ++round) { ours.add(timeOurs()); bare.add(timeBare()); }
///   printRow("y", "3,363 entries", ours, bare, 2.5);
///   // y   3,363 entries   1.21 ms (1.10-1.52)   0.48 ms (0.45-0.61)   2.5x (2.1-2.9)   goal <= 2.5x: met

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace chengyu::bench {

class Rounds {
public:
    void add(double milliseconds) { m_values.push_back(milliseconds); }
    bool empty() const { return m_values.empty(); }
    std::size_t size() const { return m_values.size(); }
    double at(std::size_t round) const { return m_values[round]; }

    double median() const {
        std::vector<double> sorted = m_values;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t half = sorted.size() / 2;
        return sorted.size() % 2 == 1 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
    }
    double low() const { return *std::min_element(m_values.begin(), m_values.end()); }
    double high() const { return *std::max_element(m_values.begin(), m_values.end()); }

    /// The per-round ratios of this side to `baseline`, taken round by round.
    Rounds over(const Rounds& baseline) const {
        Rounds ratios;
        for (std::size_t round = 0; round < std::min(size(), baseline.size()); ++round) {
            ratios.add(m_values[round] / baseline.m_values[round]);
        }
        return ratios;
    }

private:
    std::vector<double> m_values;
};

inline void printHeader(const char* ours, const char* baseline) {
    std::printf("%-22s %-16s %-26s %-26s %-18s %s\n", "case", "size", ours, baseline, "ratio", "goal");
}

/// A side's median and range in one cell: "1.21 ms (1.10-1.52)".
inline std::string cell(const Rounds& rounds, const char* unit) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%s (%.2f-%.2f)", rounds.median(), unit, rounds.low(),
                  rounds.high());
    return text;
}

/// One line: the case, what it holds, ours and the baseline in milliseconds (median and range), the
/// per-round ratio (median and range) and whether its median is within `goal`.
inline void printRow(const std::string& what, const std::string& size, const Rounds& ours,
                     const Rounds& baseline, double goal) {
    const Rounds ratio = ours.over(baseline);
    std::printf("%-22s %-16s %-26s %-26s %-18s <= %gx: %s\n", what.c_str(), size.c_str(),
                cell(ours, " ms").c_str(), cell(baseline, " ms").c_str(), cell(ratio, "x").c_str(), goal,
                ratio.median() <= goal ? "met" : "NOT met");
    std::fflush(stdout);
}

/// One line for a part of what the rows above time, which has no goal of its own.
inline void printPartRow(const std::string& what, const std::string& size, const Rounds& part,
                         const Rounds& baseline) {
    std::printf("%-22s %-16s %-26s %-26s %-18s (a part of each row above)\n", what.c_str(), size.c_str(),
                cell(part, " ms").c_str(), cell(baseline, " ms").c_str(),
                cell(part.over(baseline), "x").c_str());
    std::fflush(stdout);
}

}  // namespace chengyu::bench
