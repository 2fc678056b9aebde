// The writer that puts archive entries on disk: no file that a killed
// extraction cut looks whole, an existing file is replaced only by a
// complete one, and files written side by side end as written one by one.

#include "safeextract.h"

#include <testsupport.h>

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

// Entries in a failure read as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

using ZipFormat::SafeExtractor;
using Status = SafeExtractor::Status;

namespace {

constexpr std::time_t EntryTime = 1000000000;

// Runs a tool through fork() and exec(), which the thread sanitizer follows
// (QProcess starts its child in a way it does not).
bool runQuietly(const char *program, const QStringList &arguments)
{
    std::vector<QByteArray> words = {program};
    for (const QString &argument : arguments)
        words.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execvp(program, argv.data());
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A FAT stick through FUSE: fusefat on an image that mkfs.vfat made. New
// files cannot be nameless there, so they get a hidden temporary name.
// Where a tool or FUSE is missing or mounting is refused, ok() is false.
class FatStick
{
public:
    FatStick() : m_path(m_work.filePath(QStringLiteral("stick")))
    {
        const QString image = m_work.filePath(QStringLiteral("stick.img"));
        struct statfs mounted {};
        m_mounted = m_work.isValid() && QDir().mkpath(m_path)
                    && runQuietly("mkfs.vfat", {"-F", "32", "-C", image, "65536"})
                    && runQuietly("fusefat", {"-o", "rw+", image, m_path})
                    && ::statfs(QFile::encodeName(m_path).constData(), &mounted) == 0
                    && mounted.f_type == 0x65735546; // FUSE
    }
    ~FatStick()
    {
        if (m_mounted)
            runQuietly("fusermount", {"-u", m_path});
    }
    FatStick(const FatStick &) = delete;
    FatStick &operator=(const FatStick &) = delete;

    bool ok() const { return m_mounted; }
    QString path() const { return m_path; }

private:
    QTemporaryDir m_work;
    QString m_path;
    bool m_mounted = false;
};

// Where a test writes: a local folder, where a new file has no name until
// it is complete, and a FAT stick, where it has a hidden temporary one.
struct Place {
    const char *name;
    QString root;
    bool nameless;
};

std::vector<Place> places(const QTemporaryDir &local, const FatStick &stick)
{
    std::vector<Place> found = {{"local folder", local.path(), true}};
    if (stick.ok())
        found.push_back({"FAT stick", stick.path(), false});
    else
        std::printf("No FAT stick through FUSE here: only the local folder is tried.\n");
    return found;
}

void empty(const QString &root)
{
    for (const QFileInfo &entry : QDir(root).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                           | QDir::NoDotAndDotDot)) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

// Everything below root, hidden entries too: "name/" for a folder,
// "name=content" for a file, "name->target" for a link.
QStringList treeOf(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString name = QDir(root).relativeFilePath(entry.filePath());
        if (entry.isSymLink())
            entries << name + QStringLiteral("->") + entry.symLinkTarget();
        else if (entry.isDir())
            entries << name + u'/';
        else
            entries << name + u'=' + QString::fromLatin1(TestSupport::readFile(entry.filePath()));
    }
    entries.sort();
    return entries;
}

std::string stored(const QString &name)
{
    return name.toStdString();
}

// A content whose length and letters tell which file it belongs to, long
// enough for a cut to show.
QByteArray contentOf(int file)
{
    return QByteArray(1000 + file * 37 % 20000, char('a' + file % 26));
}

// Runs extraction in a child process that kills itself in the middle of it.
bool killedWhile(const std::function<void()> &extraction)
{
    const pid_t child = fork();
    if (child == 0) {
        alarm(30);
        extraction();
        _exit(1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace

// An extraction killed while a file is written leaves no file under its
// name, and an existing one as it was; on a stick, only a hidden temporary
// file, never taken for the file itself.
TEST(SafeExtractorTest, AKilledExtractionLeavesNoCutFileAndTheOldOneWhole)
{
    const QTemporaryDir local;
    const FatStick stick;
    for (const Place &place : places(local, stick)) {
        for (const bool existing : {false, true}) {
            SCOPED_TRACE(std::string(place.name) + (existing ? ", over an existing file" : ", a new file"));
            empty(place.root);
            if (existing)
                TestSupport::writeFile(place.root + QStringLiteral("/sub/a.txt"), "old content");
            ASSERT_TRUE(killedWhile([&] {
                SafeExtractor target(stored(place.root));
                target.writeFile("sub/a.txt", [](const SafeExtractor::Writer &write) {
                    write("half of the new", 15);
                    ::raise(SIGKILL);
                    return true;
                }, true);
            }));
            QStringList expected = {QStringLiteral("sub/")};
            if (existing)
                expected << QStringLiteral("sub/a.txt=old content");
            QStringList tree = treeOf(place.root);
            const QStringList temporary = tree.filter(QRegularExpression(QStringLiteral("^sub/\\.a\\.txt\\.\\d+\\.part=")));
            EXPECT_EQ(temporary.size(), place.nameless ? 0 : 1) << tree.join(u' ').toStdString();
            for (const QString &left : temporary)
                tree.removeOne(left);
            EXPECT_EQ(tree, expected);
        }
    }
}

// Killed while files are written side by side, an extraction leaves whole
// files and nothing else: each file either has its whole content or is not
// there.
TEST(SafeExtractorTest, AKilledExtractionWritingSideBySideLeavesOnlyWholeFiles)
{
    const QTemporaryDir local;
    ASSERT_TRUE(killedWhile([&] {
        SafeExtractor target(stored(local.path()), 4);
        for (int file = 0; file < 1000; ++file) {
            if (file == 600)
                ::raise(SIGKILL);
            target.writeFileAside(QStringLiteral("d%1/f%2.txt").arg(file % 5).arg(file).toStdString(),
                                  contentOf(file).toStdString(), true, EntryTime, std::size_t(file));
        }
    }));
    const QRegularExpression fileName(QStringLiteral("^d(\\d)/f(\\d+)\\.txt=(.*)$"));
    int whole = 0;
    for (const QString &entry : treeOf(local.path())) {
        if (entry.endsWith(u'/'))
            continue;
        const QRegularExpressionMatch match = fileName.match(entry);
        ASSERT_TRUE(match.hasMatch()) << entry.left(60).toStdString();
        const int file = match.captured(2).toInt();
        EXPECT_LT(file, 600);
        EXPECT_EQ(match.captured(3).toLatin1(), contentOf(file)) << "f" << file;
        ++whole;
    }
    std::printf("%d of the 600 files given were written before the kill.\n", whole);
}

// An existing file is replaced only by a complete new one: a write that
// stops, fails on a full disk or is not to overwrite leaves it, a folder of
// its name stays, and a link of its name is replaced itself, never what it
// points to. Written one by one and side by side alike.
TEST(SafeExtractorTest, AnExistingFileIsReplacedOnlyByAWholeOne)
{
    const QByteArray large(200 * 1024, 'n');
    enum class Old { File, Folder, Link };
    const struct {
        const char *what;
        Old old;
        bool overwrite;
        QByteArray content;
        bool stopsHalfway;
        bool fullDisk;
        Status status;
        QStringList tree;
    } cases[] = {
        {"replaced", Old::File, true, "new", false, false, Status::Written, {"a.txt=new"}},
        {"kept", Old::File, false, "new", false, false, Status::Skipped, {"a.txt=old"}},
        {"content that stops halfway", Old::File, true, "new", true, false, Status::Cancelled, {"a.txt=old"}},
        {"full disk", Old::File, true, large, false, true, Status::Failed, {"a.txt=old"}},
        {"a folder of that name", Old::Folder, true, "new", false, false, Status::Refused, {"a.txt/", "a.txt/in=x"}},
        {"a link of that name", Old::Link, true, "new", false, false, Status::Written, {"a.txt=new"}},
    };
    const QTemporaryDir local;
    const FatStick stick;
    const QTemporaryDir outside;
    const QString linked = TestSupport::writeFile(outside.filePath(QStringLiteral("linked")), "outside");
    for (const Place &place : places(local, stick)) {
        for (const bool sideBySide : {false, true}) {
            for (const auto &c : cases) {
                if ((c.old == Old::Link && !place.nameless) || (c.stopsHalfway && sideBySide))
                    continue; // no links on FAT; content given aside is whole
                SCOPED_TRACE(std::string(place.name) + (sideBySide ? ", side by side, " : ", one by one, ") + c.what);
                empty(place.root);
                const QString name = place.root + QStringLiteral("/a.txt");
                if (c.old == Old::File)
                    TestSupport::writeFile(name, "old");
                else if (c.old == Old::Folder)
                    TestSupport::writeFile(name + QStringLiteral("/in"), "x");
                else
                    ASSERT_TRUE(QFile::link(linked, name));

                SafeExtractor target(stored(place.root), sideBySide ? 4 : 0);
                std::optional<TestSupport::FileSizeLimit> limit;
                if (c.fullDisk)
                    limit.emplace(100 * 1024);
                Status status = Status::Failed;
                if (sideBySide) {
                    target.writeFileAside("a.txt", c.content.toStdString(), c.overwrite, EntryTime, 0);
                    const std::vector<SafeExtractor::Outcome> outcomes = target.takeOutcomes(true);
                    ASSERT_EQ(outcomes.size(), 1u);
                    status = outcomes[0].status;
                } else {
                    const QByteArray content = c.content;
                    status = target.writeFile("a.txt", [&](const SafeExtractor::Writer &write) {
                        return write(content.constData(), c.stopsHalfway ? 1 : content.size()) && !c.stopsHalfway;
                    }, c.overwrite, EntryTime);
                }
                limit.reset();
                EXPECT_EQ(status, c.status);
                EXPECT_EQ(treeOf(place.root), c.tree);
                EXPECT_EQ(TestSupport::readFile(linked), "outside");
            }
        }
    }
}

// Files given side by side end as given one by one: a later write of a
// name replaces an earlier one or is skipped, a file and a folder of one
// name meet in the order given, names in other letter case stay apart where
// the file system keeps them apart, and every file has its time.
TEST(SafeExtractorTest, FilesWrittenSideBySideEndAsWrittenOneByOne)
{
    struct Write {
        std::string name;
        QByteArray content;
        bool overwrite;
    };
    struct Case {
        const char *what;
        std::vector<Write> writes;
        QStringList tree; // where the case names it
    };
    std::vector<Write> many;
    for (int file = 0; file < 600; ++file) {
        const int name = file % 50 == 49 ? file - 30 : file; // now and then a name again
        many.push_back({QStringLiteral("d%1/f%2.txt").arg(name % 6).arg(name).toStdString(),
                        QByteArray::number(file), file % 100 != 99});
    }
    const Case cases[] = {
        {"one name twice, replaced", {{"a.txt", "1", true}, {"a.txt", "2", true}}, {"a.txt=2"}},
        {"one name twice, kept", {{"a.txt", "1", false}, {"a.txt", "2", false}}, {"a.txt=1"}},
        {"a file, then a folder of its name", {{"x", "file", true}, {"x/y", "inner", true}}, {"x=file"}},
        {"a folder, then a file of its name", {{"x/y", "inner", true}, {"x", "file", true}}, {"x/", "x/y=inner"}},
        {"names in other letter case", {{"A.TXT", "1", true}, {"a.txt", "2", true}}, {"A.TXT=1", "a.txt=2"}},
        {"many names in a few folders, some again", many, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList trees[2];
        std::vector<Status> statuses[2];
        for (const int way : {0, 1}) {
            const QTemporaryDir dir;
            SafeExtractor target(stored(dir.path()), way == 0 ? 0 : 4);
            for (std::size_t i = 0; i < c.writes.size(); ++i)
                target.writeFileAside(c.writes[i].name, c.writes[i].content.toStdString(), c.writes[i].overwrite,
                                      EntryTime, i);
            std::vector<SafeExtractor::Outcome> outcomes = target.takeOutcomes(true);
            ASSERT_EQ(outcomes.size(), c.writes.size());
            std::sort(outcomes.begin(), outcomes.end(), [](const auto &a, const auto &b) { return a.tag < b.tag; });
            for (const SafeExtractor::Outcome &outcome : outcomes)
                statuses[way].push_back(outcome.status);
            trees[way] = treeOf(dir.path());
            for (const QString &entry : trees[way].filter(QStringLiteral("="))) {
                const QFileInfo file(dir.filePath(entry.section(u'=', 0, 0)));
                EXPECT_EQ(file.lastModified().toSecsSinceEpoch(), EntryTime) << entry.toStdString();
            }
        }
        EXPECT_EQ(trees[1], trees[0]);
        EXPECT_EQ(statuses[1], statuses[0]);
        if (!c.tree.isEmpty()) {
            EXPECT_EQ(trees[0], c.tree);
        }
    }
}
