#include <fileopengine.h>

#include <testsupport.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <ostream>
#include <tuple>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

// Names in a failure read as names.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

const TFileOpFlags Generation = fofMultiDestFiles | fofNoConfirmation | fofNoConfirmMkDir | fofFilesOnly;

unsigned modeOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? unsigned(status.st_mode & 07777) : ~0u;
}

// Every file under root with its bytes and mode.
std::map<QString, std::pair<QByteArray, unsigned>> tree(const QString &root)
{
    std::map<QString, std::pair<QByteArray, unsigned>> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(root).relativeFilePath(path)] = {readFile(path), modeOf(path)};
    }
    return files;
}

// An item as a test compares it: its paths below root.
using ItemLook = std::tuple<QString, QString, QString, QString, bool>;

std::vector<ItemLook> looks(const FileOpOutcome &outcome, const QString &root)
{
    std::vector<ItemLook> items;
    for (FileOpItem item : outcome.items) {
        for (QString *text : {&item.source, &item.target, &item.error})
            text->replace(root, QStringLiteral("<root>"));
        items.emplace_back(item.source, item.target, item.error, item.reason, item.skipped);
    }
    return items;
}

QByteArray bytesOf(int size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed) & 0xff);
    return bytes;
}

// Sources in src/ and a request that copies each to its own name in cd/.
struct Copy {
    QTemporaryDir dir;
    FileOpRequest request{foCopy, {}, {}, Generation};

    void add(const QString &source, const QString &target)
    {
        request.from << dir.filePath(source);
        request.to << dir.filePath(target);
    }
    FileOpOutcome run(int filesAtOnce, const FileOpCallbacks &callbacks = {})
    {
        request.filesAtOnce = filesAtOnce;
        return runFileOperation(request, callbacks);
    }
};

// Every kind of item a generation copies, and the ones it refuses; files
// from empty to 900 KB, so some are copied on helpers and some are not.
void fillWithEveryKindOfItem(Copy &copy)
{
    for (int i = 0; i < 24; ++i) {
        const QString name = QStringLiteral("f%1.BMP").arg(i);
        writeFile(copy.dir.filePath(QStringLiteral("src/") + name), bytesOf(i % 3 == 0 ? 0 : 40000 * i, i));
        copy.add(QStringLiteral("src/") + name, QStringLiteral("cd/MENU/") + name);
    }
    writeFile(copy.dir.filePath("src/taken.RV3"), "new");
    writeFile(copy.dir.filePath("cd/MENU/taken.RV3"), "old");
    copy.add("src/taken.RV3", "cd/MENU/taken.RV3");
    writeFile(copy.dir.filePath("src/run.EXE"), bytesOf(5000, 7));
    ::chmod(QFile::encodeName(copy.dir.filePath("src/run.EXE")).constData(), 0751);
    copy.add("src/run.EXE", "cd/MENU/run.EXE");
    copy.add("src/none.BMP", "cd/MENU/none.BMP");
    writeFile(copy.dir.filePath("src/folder/inner.txt"), "inner");
    copy.add("src/folder", "cd/MENU/folder");
    writeFile(copy.dir.filePath("src/self.BMP"), "self");
    copy.add("src/self.BMP", "src/self.BMP");
    writeFile(copy.dir.filePath("src/deep.WAV"), bytesOf(70000, 3));
    copy.add("src/deep.WAV", "cd/MENU/Multimedia/deep.WAV");
}

} // namespace

// Files written side by side end as one at a time would leave them: the
// same items in the same order, with the same failures, bytes and modes.
TEST(SideBySideCopies, EndAsCopiesOneAtATimeDo)
{
    Copy oneAtATime;
    Copy sideBySide;
    fillWithEveryKindOfItem(oneAtATime);
    fillWithEveryKindOfItem(sideBySide);
    const FileOpOutcome expected = oneAtATime.run(1);
    const FileOpOutcome outcome = sideBySide.run(4);
    EXPECT_EQ(looks(outcome, sideBySide.dir.path()), looks(expected, oneAtATime.dir.path()));
    EXPECT_EQ(outcome.ok(), expected.ok());
    EXPECT_EQ(tree(sideBySide.dir.path()), tree(oneAtATime.dir.path()));
    EXPECT_EQ(readFile(sideBySide.dir.filePath("cd/MENU/taken.RV3")), "new");
    EXPECT_EQ(modeOf(sideBySide.dir.filePath("cd/MENU/run.EXE")), 0751u);
    EXPECT_FALSE(outcome.items[26].error.isEmpty()) << "the missing source";
}

// A full disk fails every copy it cuts, leaves no part of one and keeps
// the files they would have replaced; the copies that fit are made.
TEST(SideBySideCopies, AFullDiskFailsEachCopyItCutsAndKeepsTheOldFiles)
{
    // Both large enough to be copied side by side.
    constexpr int Fits = 300 * 1024;
    constexpr int Large = 8 * 1024 * 1024; // long enough to fail after the last start
    Copy copy;
    for (int i = 0; i < 16; ++i) {
        const QString name = QStringLiteral("f%1.BMP").arg(i);
        writeFile(copy.dir.filePath(QStringLiteral("src/") + name), bytesOf(i % 2 ? Large : Fits, i));
        if (i % 4 == 1)
            writeFile(copy.dir.filePath(QStringLiteral("cd/") + name), "old");
        copy.add(QStringLiteral("src/") + name, QStringLiteral("cd/") + name);
    }
    FileOpOutcome outcome;
    {
        TestSupport::FileSizeLimit fullDisk(Large - 1);
        outcome = copy.run(4);
    }
    ASSERT_EQ(outcome.items.size(), 16);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const QString target = copy.dir.filePath(QStringLiteral("cd/f%1.BMP").arg(i));
        EXPECT_EQ(outcome.items[i].error.isEmpty(), i % 2 == 0);
        EXPECT_EQ(outcome.items[i].reason.isEmpty(), i % 2 == 0);
        if (i % 2 == 0)
            EXPECT_EQ(readFile(target), bytesOf(Fits, i));
        else if (i % 4 == 1)
            EXPECT_EQ(readFile(target), "old");
        else
            EXPECT_FALSE(QFile::exists(target));
    }
    EXPECT_EQ(QDir(copy.dir.filePath("cd")).entryList(QDir::Files | QDir::Hidden).size(), 8 + 4);
}

// Cancelled at the sixth file, the copy reports the five it started, each
// of them whole, and writes nothing after them.
TEST(SideBySideCopies, ACancelReportsTheStartedCopiesWhole)
{
    Copy copy;
    for (int i = 0; i < 20; ++i) {
        const QString name = QStringLiteral("f%1.BMP").arg(i);
        writeFile(copy.dir.filePath(QStringLiteral("src/") + name), bytesOf(256 * 1024, i));
        copy.add(QStringLiteral("src/") + name, QStringLiteral("cd/") + name);
    }
    FileOpCallbacks callbacks;
    callbacks.progress = [](int done, int, const QString &) { return done < 5; };
    const FileOpOutcome outcome = copy.run(4, callbacks);
    EXPECT_TRUE(outcome.aborted);
    ASSERT_EQ(outcome.items.size(), 5);
    for (int i = 0; i < 20; ++i) {
        const QString target = copy.dir.filePath(QStringLiteral("cd/f%1.BMP").arg(i));
        if (i < 5)
            EXPECT_EQ(readFile(target), bytesOf(256 * 1024, i)) << i;
        else
            EXPECT_FALSE(QFile::exists(target)) << i;
    }
}
