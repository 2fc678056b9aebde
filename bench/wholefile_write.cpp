// Cost of one whole-file write, and of one copy, over a file of a folder
// that holds 500 and 5,000 files, each time another file of the folder, as
// a save of every file of a folder goes. Each benchmark's ratio tells how a
// write's cost grows with its folder: it should not, so the ratio stays
// near 1. The same bare steps without the writer (make a file beside,
// write, sync, rename it over) give the file system's own growth, which
// no writer can go below. The folders are made in memory (/dev/shm) where
// the system has it, so that the disk's syncs, which vary with everything
// else the machine does, do not drown the writer's own cost.
#include <support/benchsupport.h>
#include <safefile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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

// A folder of files to write over, one after the other.
struct Folder {
    explicit Folder(int count) : count(count) { fillFolder(dir, count); }
    QString next() { return dir.filePath(fileName(written++ % count)); }

    const QTemporaryDir dir{folderTemplate()};
    const int count;
    int written = 0;
    std::vector<double> blockSeconds; // per write, in each block
};

using Clock = std::chrono::steady_clock;

// Writes a block of files of folder through write, timed.
template <typename Write>
void timeBlock(Folder &folder, const Write &write, benchmark::State &state)
{
    constexpr int Block = 100;
    const auto start = Clock::now();
    for (int i = 0; i < Block; ++i) {
        if (!write(folder.next()))
            state.SkipWithError("a write failed");
    }
    folder.blockSeconds.push_back(std::chrono::duration<double>(Clock::now() - start).count() / Block);
}

// Writes into the folder of 500 files and the one of 5,000 take turns, a
// block each, so that what else the machine does falls on both alike; the
// counters give the median cost of one write in each and their ratio (a
// block stalled by another process moves a median little).
template <typename Write>
void writeBesideEachOther(benchmark::State &state, const Write &write)
{
    Folder small(500);
    Folder large(5000);
    bool smallFirst = true;
    for (auto _ : state) {
        if (smallFirst)
            timeBlock(small, write, state);
        timeBlock(large, write, state);
        if (!smallFirst)
            timeBlock(small, write, state);
        smallFirst = !smallFirst;
    }
    const double smallWrite = BenchSupport::median(small.blockSeconds);
    const double largeWrite = BenchSupport::median(large.blockSeconds);
    state.counters["us_500"] = smallWrite * 1e6;
    state.counters["us_5000"] = largeWrite * 1e6;
    state.counters["ratio"] = smallWrite > 0 ? largeWrite / smallWrite : 0;
}

void BM_WriteWholeFile(benchmark::State &state)
{
    writeBesideEachOther(state, [](const QString &target) { return Platform::writeWholeFile(target, kContent).ok(); });
}

void BM_CopyWholeFile(benchmark::State &state)
{
    const QTemporaryDir sourceDir(folderTemplate());
    const QString source = sourceDir.filePath(QStringLiteral("ZRODLO.DAT"));
    if (!Platform::writeWholeFile(source, kContent).ok())
        qFatal("cannot write %s", qPrintable(source));
    writeBesideEachOther(state, [&source](const QString &target) { return Platform::copyWholeFile(source, target).ok(); });
}

// What every replacing write does at the least, in a few system calls.
bool bareReplace(const QString &target)
{
    const QByteArray name = QFile::encodeName(target);
    const QByteArray temporary = name + ".~bare";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, kContent.constData(), size_t(kContent.size())) == kContent.size()
                         && ::fdatasync(fd) == 0;
    return ::close(fd) == 0 && written && ::rename(temporary.constData(), name.constData()) == 0;
}

void BM_BareReplace(benchmark::State &state)
{
    writeBesideEachOther(state, bareReplace);
}

BENCHMARK(BM_WriteWholeFile)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyWholeFile)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReplace)->Iterations(400)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv);
}
