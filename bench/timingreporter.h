#pragma once

// Prints the usual table and keeps each benchmark's real time per iteration, so that a benchmark
// can print the ratios between its runs on lines of their own. Of several repetitions the fastest
// is kept: on a shared machine other work only ever adds time, to either side of a ratio.

#include <QCoreApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

class TimingReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> secondsPerIteration;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const double seconds = run.real_accumulated_time / double(run.iterations);
            const auto [kept, first] = secondsPerIteration.try_emplace(run.run_name.function_name, seconds);
            if (!first)
                kept->second = std::min(kept->second, seconds);
        }
    }

    bool has(std::initializer_list<const char *> names) const
    {
        for (const char *name : names) {
            if (!secondsPerIteration.count(name))
                return false;
        }
        return true;
    }
};

// Initializes the benchmark library so that every benchmark runs in ten short repetitions, those of
// all benchmarks shuffled together, unless the command line says otherwise. On a shared machine a
// burst of other work then slows a repetition or two of each side of a ratio, and the fastest
// repetition of each leaves it out: one long run per side let such a burst fall on one side only.
inline void initializeInterleaved(int argc, char **argv)
{
    static std::string defaults[] = {"--benchmark_repetitions=10", "--benchmark_min_time=0.2",
                                     "--benchmark_enable_random_interleaving=true"};
    static std::vector<char *> arguments;
    arguments.assign(argv, argv + argc);
    for (auto &flag : defaults)
        arguments.insert(arguments.begin() + 1, flag.data());
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
}

// Runs the registered benchmarks from the application's event loop, where the windows read files.
inline void runInEventLoop(TimingReporter &reporter)
{
    QTimer::singleShot(0, [&reporter] {
        benchmark::RunSpecifiedBenchmarks(&reporter);
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
}
