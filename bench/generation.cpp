// Generation of a CD folder beside "cp -r" of the same files, in the same
// run, with their ratio; the generation paints its progress in a window, as
// the dialog does. Two cases: a project naming 2,000 files (about 1 GB)
// generated into a new folder, and one naming 10,000 small files of one
// folder generated over the menu folder of an earlier generation, every file
// replaced (beside "cp -r" over an earlier copy).
#include <support/benchsupport.h>

#include <generation/generationengine.h>
#include <profilefile.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

struct Case {
    int files;
    qint64 fileSize;
    bool overEarlierOutput; // the targets exist: every file is replaced
};

struct Workspace {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/bench-generation-XXXXXX")};
    QString root() const { return dir.path() + u'/'; }
    QString project() const { return root() + QStringLiteral("work/proj.KLV"); }

    Workspace(int files, qint64 fileSize)
    {
        QDir().mkpath(root() + QStringLiteral("work/files"));
        QFile(root() + QStringLiteral("AUTORUN.INF")).open(QIODevice::WriteOnly);
        QByteArray text = "[DATA]\r\n";
        QByteArray glyphs = "[GLYPH]\r\n";
        QByteArray block(fileSize, 'x');
        for (int i = 0; i < files; ++i) {
            // Half data files, half pictures: two of the three copy groups.
            const bool data = i % 2 == 0;
            const QByteArray name = "f" + QByteArray::number(i) + (data ? ".RV3" : ".BMP");
            block[0] = char(i);
            QFile file(root() + QStringLiteral("work/files/") + QString::fromLatin1(name));
            file.open(QIODevice::WriteOnly);
            file.write(block);
            (data ? text : glyphs) += QByteArray::number(1001 + i) + "=work\\files\\" + name + "\r\n";
        }
        QFile project(this->project());
        project.open(QIODevice::WriteOnly);
        project.write(text + glyphs);
    }
};

// One workspace at a time: the first case's gigabyte is gone before the
// second case makes its files.
Workspace &workspace(const Case &c)
{
    static std::unique_ptr<Workspace> space;
    static std::pair<int, qint64> made;
    if (!space || made != std::pair(c.files, c.fileSize)) {
        space.reset();
        space = std::make_unique<Workspace>(c.files, c.fileSize);
        made = {c.files, c.fileSize};
    }
    return *space;
}

// Both copies start from the same state: every earlier output deleted and
// nothing left to write back. Deleting a 2,000-file tree just before making
// one can slow the file creation that follows, so each timed copy comes after
// exactly the same clean-up, whichever side made the files deleted.
void freshStart(const Workspace &space)
{
    QDir(space.root() + QStringLiteral("cd")).removeRecursively();
    QDir(space.root() + QStringLiteral("copy")).removeRecursively();
    ::sync();
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// "cp -rT": into the copy itself when it exists, replacing its files.
double timeCpR(const Workspace &space, benchmark::State &state)
{
    const auto start = Clock::now();
    const int code = QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-rT"), space.root() + QStringLiteral("work"),
                                                              space.root() + QStringLiteral("copy")});
    const double seconds = secondsSince(start);
    if (code != 0)
        state.SkipWithError("cp -r failed");
    return seconds;
}

// The dialog's progress: a title and a bar, painted when the pacer says so.
class ProgressWindow
{
public:
    ProgressWindow()
    {
        auto *layout = new QVBoxLayout(&m_window);
        layout->addWidget(m_title);
        layout->addWidget(m_bar);
        m_window.show();
    }
    bool show(const QString &title, int done, int total, const QString &name)
    {
        if (m_pacer.due(title)) {
            m_title->setText(title);
            m_bar->setRange(0, total);
            m_bar->setValue(done);
            m_bar->setFormat(name);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        return true;
    }

private:
    QWidget m_window;
    QLabel *m_title = new QLabel(&m_window);
    QProgressBar *m_bar = new QProgressBar(&m_window);
    Generation::ProgressPacer m_pacer;
};

double timeGeneration(const Workspace &space, benchmark::State &state)
{
    ProgressWindow progress;
    const Platform::ProfileFile project(space.project());
    const GeneratorConfig settings;
    const Generation::Folders folders{space.root() + QStringLiteral("cd/MENU/"),
                                      space.root() + QStringLiteral("cd/MENU/Multimedia/"),
                                      space.root() + QStringLiteral("cd/MENU/Dane/")};
    const auto start = Clock::now();
    const auto sources = Generation::listSources(project, space.project(), space.root(), settings);
    const auto plan = Generation::makePlan(sources, folders, space.root(), space.project());
    const auto report = Generation::execute(plan, project, settings, {},
                                            [&progress](const QString &title, int done, int total, const QString &name) {
                                                return progress.show(title, done, total, name);
                                            });
    const double seconds = secondsSince(start);
    if (!report.ok())
        state.SkipWithError("generation failed");
    return seconds;
}

// Each side's earlier output, when the case starts from one, is made by that
// side itself, untimed, and written back before the timed run.
double timeCpROver(const Workspace &space, const Case &c, benchmark::State &state)
{
    if (c.overEarlierOutput) {
        timeCpR(space, state);
        ::sync();
    }
    return timeCpR(space, state);
}

double timeGenerationOver(const Workspace &space, const Case &c, benchmark::State &state)
{
    if (c.overEarlierOutput) {
        timeGeneration(space, state);
        ::sync();
    }
    return timeGeneration(space, state);
}

// The generation and "cp -r" alternate within each iteration, and which goes
// first alternates between iterations, so load from other processes and the
// state of the file system fall on both alike. The iteration time is the
// generation's; the counters give the median of each and their ratio: a
// turn stalled by another process moves a median less than a mean.
void BM_GenerationBesideCpR(benchmark::State &state, const Case &c)
{
    Workspace &space = workspace(c);
    std::vector<double> cpSeconds;
    std::vector<double> generationSeconds;
    bool cpFirst = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            freshStart(space);
            if ((turn == 0) == cpFirst)
                cpSeconds.push_back(timeCpROver(space, c, state));
            else
                generationSeconds.push_back(timeGenerationOver(space, c, state));
        }
        state.SetIterationTime(generationSeconds.back());
        cpFirst = !cpFirst;
    }
    freshStart(space);
    const double cp = BenchSupport::median(cpSeconds);
    const double generation = BenchSupport::median(generationSeconds);
    state.counters["cp_r_ms"] = cp * 1000;
    state.counters["generation_ms"] = generation * 1000;
    state.counters["ratio"] = cp > 0 ? generation / cp : 0;
}

} // namespace

BENCHMARK_CAPTURE(BM_GenerationBesideCpR, new_folder_2000_files, Case{2000, 512 * 1024, false})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(6);
// Replacing files is slow on a disk that discards freed blocks: three
// turns, the fewest that have a median.
BENCHMARK_CAPTURE(BM_GenerationBesideCpR, over_earlier_10000_files_in_one_folder, Case{10000, 16 * 1024, true})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv);
}
