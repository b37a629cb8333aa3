#pragma once

// Prints the usual table and keeps each benchmark's real time per iteration, so that a benchmark
// can print the ratios between its runs on lines of their own.

#include <QCoreApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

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
            if (!run.error_occurred)
                secondsPerIteration[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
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

// Runs the registered benchmarks from the application's event loop, where the windows read files.
inline void runInEventLoop(TimingReporter &reporter)
{
    QTimer::singleShot(0, [&reporter] {
        benchmark::RunSpecifiedBenchmarks(&reporter);
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
}
