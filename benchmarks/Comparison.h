#pragma once

// A figure measured beside its anchor in the same run. The two are timed
// in turns, so a busy machine slows both alike; the goals compare the
// ratio of the medians, which holds on any machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

class Comparison
{
public:
    // The goal is the highest ratio figure / anchor that meets it.
    explicit Comparison(double goal, std::string unit = "ms")
        : m_goal(goal)
        , m_unit(std::move(unit))
    {
    }

    template<typename Work> static double milliseconds(Work &&work)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        return std::chrono::duration<double, std::milli>(end - start).count();
    }

    // One turn of each; the iteration's own time is the figure's, so the
    // benchmark needs UseManualTime().
    template<typename Figure, typename Anchor>
    void measure(benchmark::State &state, Figure &&figure, Anchor &&anchor)
    {
        const double figureMs = milliseconds(figure);
        m_anchors.push_back(milliseconds(anchor));
        m_figures.push_back(figureMs);
        state.SetIterationTime(figureMs / 1000.0);
    }

    // For figures that are not times (memory, say).
    void add(double figure, double anchor)
    {
        m_figures.push_back(figure);
        m_anchors.push_back(anchor);
    }

    static double median(std::vector<double> values)
    {
        if (values.empty())
            return 0;
        std::sort(values.begin(), values.end());
        const size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }

    double ratio() const
    {
        const double anchor = median(m_anchors);
        return anchor > 0 ? median(m_figures) / anchor : 0;
    }

    // A fast wrong answer must not pass: a failed check marks the benchmark
    // and makes the program exit with 1.
    static bool check(benchmark::State &state, bool ok, const char *what)
    {
        if (!ok) {
            state.SkipWithError(what);
            failures()++;
        }
        return ok;
    }
    static int &failures()
    {
        static int count = 0;
        return count;
    }

    // Counters beside the benchmark's row, and one plain line for the log
    // naming what was measured.
    void report(benchmark::State &state, const std::string &what, const char *anchorName) const
    {
        const double figure = median(m_figures);
        const double anchor = median(m_anchors);
        state.counters["figure_" + m_unit] = figure;
        state.counters["anchor_" + m_unit] = anchor;
        state.counters["ratio"] = ratio();
        state.counters["goal"] = m_goal;
        state.counters["met"] = ratio() <= m_goal ? 1 : 0;
        std::fprintf(stderr,
                     "%s: %.3f %s, %s %.3f %s, ratio %.3f (goal <= %.2f) %s\n",
                     what.c_str(),
                     figure,
                     m_unit.c_str(),
                     anchorName,
                     anchor,
                     m_unit.c_str(),
                     ratio(),
                     m_goal,
                     ratio() <= m_goal ? "met" : "NOT MET");
        appendRow(what, anchorName);
    }

private:
    // make bench names a file in TESSALY_BENCH_TABLE; every program adds its
    // rows there, and the closing table of the run is that file.
    void appendRow(const std::string &what, const char *anchorName) const
    {
        const char *path = std::getenv("TESSALY_BENCH_TABLE");
        if (!path || !*path)
            return;
        if (std::FILE *table = std::fopen(path, "a")) {
            std::fprintf(table,
                         "| %s | %s | %.3f / %.3f %s | %.2f | <= %.2f | %s |\n",
                         what.c_str(),
                         anchorName,
                         median(m_figures),
                         median(m_anchors),
                         m_unit.c_str(),
                         ratio(),
                         m_goal,
                         ratio() <= m_goal ? "met" : "not met");
            std::fclose(table);
        }
    }

    double m_goal;
    std::string m_unit;
    std::vector<double> m_figures;
    std::vector<double> m_anchors;
};
