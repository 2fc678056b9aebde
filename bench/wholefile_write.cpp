// Cost of one whole-file write, and of one copy, over a file of a folder
// that holds 500 and 5,000 files, each time another file of the folder, as
// a save of every file of a folder goes. The ratios printed at the end tell
// how a write's cost grows with its folder: it should not, so each ratio
// stays near 1. Each is run five times and compared by its best run. The
// folders are made in memory (/dev/shm) where the system has it, so that
// the disk's syncs, which vary with everything else the machine does, do
// not drown the writer's own cost.
#include <support/benchsupport.h>
#include <safefile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QByteArray kContent(4096, 'x');

QString fileName(int index)
{
    return QStringLiteral("PLIK%1.DAT").arg(index, 5, 10, QLatin1Char('0'));
}

QString folderTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString base = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return base + QStringLiteral("/bench_wholefile_write-XXXXXX");
}

// A folder of count files, as a CD folder or a folder of projects holds.
void fillFolder(const QTemporaryDir &dir, int count)
{
    for (int i = 0; i < count; ++i) {
        QFile file(dir.filePath(fileName(i)));
        if (!file.open(QIODevice::WriteOnly) || file.write(kContent) != kContent.size())
            qFatal("cannot fill %s", qPrintable(dir.path()));
    }
}

void BM_WriteWholeFile(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QTemporaryDir dir(folderTemplate());
    fillFolder(dir, count);
    int next = 0;
    for (auto _ : state) {
        const QString target = dir.filePath(fileName(next++ % count));
        if (!Platform::writeWholeFile(target, kContent).ok())
            state.SkipWithError("a write failed");
    }
}

void BM_CopyWholeFile(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QTemporaryDir dir(folderTemplate()), sourceDir(folderTemplate());
    fillFolder(dir, count);
    const QString source = sourceDir.filePath(QStringLiteral("ZRODLO.DAT"));
    if (!Platform::writeWholeFile(source, kContent).ok())
        qFatal("cannot write %s", qPrintable(source));
    int next = 0;
    for (auto _ : state) {
        const QString target = dir.filePath(fileName(next++ % count));
        if (!Platform::copyWholeFile(source, target).ok())
            state.SkipWithError("a copy failed");
    }
}

BENCHMARK(BM_WriteWholeFile)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond)->Apply(BenchSupport::bestOfFive);
BENCHMARK(BM_CopyWholeFile)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond)->Apply(BenchSupport::bestOfFive);

} // namespace

int main(int argc, char **argv)
{
    BenchSupport::RatioReporter reporter({{"BM_WriteWholeFile/5000", "BM_WriteWholeFile/500"},
                                          {"BM_CopyWholeFile/5000", "BM_CopyWholeFile/500"}});
    return BenchSupport::runWithApplication(argc, argv, &reporter);
}
