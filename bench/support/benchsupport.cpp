/*
 * Shared helpers for the benchmark programs: a median, a five-repetition setup that adds a "best"
 * statistic, a console reporter that records each benchmark's time (or a chosen counter) and
 * prints ratios for named pairs once every run is over, a runner that wraps the benchmark library
 * in a QApplication, and writers of a large project and a CD folder. bestOfFive and RatioReporter
 * meet through the statistic name kBest: the reporter picks out the aggregate that bestOfFive
 * added.
 */
#include "benchsupport.h"

#include <cp1250.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>


namespace BenchSupport {
namespace {

// Added by bestOfFive and looked for by ReportRuns; renaming it on one side alone leaves repeated
// benchmarks compared by their individual repetitions.
const std::string kBest = "best";

} // namespace

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    // values is a copy, so sorting leaves the caller's vector as it was. With {3, 1, 2}, middle is
    // 1 and the result is 2; with {4, 1, 3, 2}, middle is 2 and the result is (2 + 3) / 2 = 2.5.
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void bestOfFive(benchmark::internal::Benchmark *benchmark)
{
    const auto lowest = [](const std::vector<double> &values) {
        return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
    };
    // Only the aggregates are displayed, so the console shows "best" beside the library's own
    // statistics without the five separate lines.
    benchmark->Repetitions(5)->ComputeStatistics(kBest, lowest)->DisplayAggregatesOnly(true);
}

RatioReporter::RatioReporter(std::vector<Pair> pairs)
    : m_pairs(std::move(pairs))
{
}

void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        // Only single runs and the "best" aggregate are recorded. Once repetitions are cleared,
        // both share one key, so whichever is reported last is kept.
        const bool best = run.run_type == Run::RT_Aggregate && run.aggregate_name == kBest;
        if (run.run_type != Run::RT_Iteration && !best)
            continue;
        benchmark::BenchmarkName name = run.run_name;
        name.repetitions.clear(); // pairs name a benchmark without "/repeats:5"
        const auto counter = run.counters.find(m_counter);
        // When a run has no counter of the chosen name, its adjusted real time is kept instead.
        m_times[name.str()] = counter != run.counters.end() ? double(counter->second) : run.GetAdjustedRealTime();
    }
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    for (const auto &[measured, yardstick] : m_pairs) {
        const auto top = m_times.find(measured);
        const auto bottom = m_times.find(yardstick);
        // A pair whose sides did not both run, or whose yardstick is zero, prints nothing rather
        // than dividing by zero.
        if (top != m_times.end() && bottom != m_times.end() && bottom->second > 0)
            std::printf("%s / %s = %.2f\n", measured.c_str(), yardstick.c_str(), top->second / bottom->second);
    }
}

int runWithApplication(int argc, char **argv, benchmark::BenchmarkReporter *reporter)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built before benchmark::Initialize: QApplication takes argc by reference and removes its own
    // arguments, so the library parses only the rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (reporter)
        benchmark::RunSpecifiedBenchmarks(reporter);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Returns 0 even when benchmarks were skipped with an error.
    return 0;
}

QByteArray largeProject()
{
    constexpr int keys = 300;
    QString names = QStringLiteral("[NAMES]\r\n");
    QString left = QStringLiteral("[LEFT]\r\n"), top = QStringLiteral("[TOP]\r\n");
    QString width = QStringLiteral("[WIDTH]\r\n"), height = QStringLiteral("[HEIGHT]\r\n");
    // Keys form a grid of ten columns 100 apart and rows 22 apart, ids 1001 to 1300. For example,
    // i = 23 gives left 300 and top 44. The last row, i / 10 = 29, has top 638, inside the window
    // height of 700.
    for (int i = 0; i < keys; ++i) {
        const int id = 1001 + i;
        names += QStringLiteral("%1=Kategoria %2\r\n").arg(id).arg(i + 1);
        left += QStringLiteral("%1=%2\r\n").arg(id).arg((i % 10) * 100);
        top += QStringLiteral("%1=%2\r\n").arg(id).arg((i / 10) * 22);
        width += QStringLiteral("%1=98\r\n").arg(id);
        height += QStringLiteral("%1=20\r\n").arg(id);
    }
    QString functions = QStringLiteral("[FUNCTIONS]\r\n");
    // Twelve function ids, 10001 to 10012.
    for (int id = 10001; id <= 10012; ++id)
        functions += QStringLiteral("%1=1\r\n").arg(id);
    const QString objects = QStringLiteral("[OBJECTS]\r\nLIST=1\r\nSERIAL=1\r\nSYSTEM=1\r\nTOOLS=1\r\n"
                                           "DESCRIPTION=1\r\nTITLE=1\r\nINFO=1\r\nROZMIAR=1\r\n");
    return Platform::toCp1250(QStringLiteral("[WINDOW]\r\nWIDTH=1000\r\nHEIGHT=700\r\n") + names + functions
                              + objects + left + top + width + height);
}

QString writeCd(const QString &dir, const QByteArray &project)
{
    QDir().mkpath(dir);
    QFile autorun(dir + QStringLiteral("/AUTORUN.INF"));
    autorun.open(QIODevice::WriteOnly);
    autorun.write("[AUTORUN]\r\nOPEN=orvanta /OPCJE\r\n");
    QFile projectFile(dir + QStringLiteral("/ORVANTA.INI"));
    projectFile.open(QIODevice::WriteOnly);
    projectFile.write(project);
    // Only the two text files are written; the caller must put the runtime itself at the returned
    // path.
    return dir + QStringLiteral("/orvanta");
}

} // namespace BenchSupport
