// Extraction through the unzip plug-in: what lands in the target folder,
// what never lands outside it, and what happens when the plug-in is
// missing or incomplete.

#include "testdoubles.h"
#include "testsupport.h"
#include "zipbuilder.h"
#include "archive/unzdllloader.h"
#include "archive/ziptool.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Fixture for the zip tests: a temporary folder that holds the archives and a "target" subfolder,
// one TZipTool pointed at the real plug-in folder, and the list of texts the tool reports through
// OnMessage.
class ZipToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("target");
        // Unattended mode sends reports to OnMessage and so into messages;
        // MessageBoxesGoThroughTheDialogs turns it off to check the dialog path.
        tool.Unattended = true;
        tool.setDLLDirectory(REAL_PLUGIN_DIR);
        // Collects every reported text so a test can check both the wording and the count; tests
        // that compare whole lists clear it first.
        tool.OnMessage = [this](QObject *, int, const QString &text) { messages.append(text); };
    }
    // Unloads the plug-in after each test, so the next test, which may use another plug-in folder,
    // loads it afresh.
    void TearDown() override { TZipTool::UnloadUnzipLibrary(); }

    QString writeZip(const QString &name, const QByteArray &bytes) { return TestSupport::writeFile(dir.filePath(name), bytes); }
    QString target() const { return dir.filePath("target"); }

    // Every path below root, relative to it.
    static QStringList tree(const QString &root)
    {
        QStringList paths;
        // Hidden and system entries are listed too, so nothing an extraction writes escapes the
        // check. Without FollowSymlinks the iterator does not descend through a symbolic link, so
        // a linked folder shows as one entry and its contents must be checked on their own.
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            paths.append(QDir(root).relativeFilePath(it.next()));
        // Sorting lets the list be compared with the literal expectations whatever order the file
        // system returns.
        paths.sort();
        return paths;
    }

    QTemporaryDir dir;
    TZipTool tool;
    QStringList messages;
};

} // namespace

TEST_F(ZipToolTest, ExtractsWithFolderNamesAndReportsProgress)
{
    const QString zip = writeZip("a.zip", ZipBuilder::build({{"top.txt", "top"}, {"sub/inner.txt", "inner text"}}));
    tool.setZipFilename(zip);
    // The count is known as soon as the name is set: the listing happens in setZipFilename, before
    // any extraction.
    ASSERT_EQ(tool.Count(), 2);
    QList<int> kinds;
    QStringList newFiles;
    // The callback receives entry names with backslash separators, as the expected
    // "sub\\inner.txt" shows.
    tool.OnProgress = [&](QObject *, TZipTool::ProgressType type, const QString &name, qint64) {
        kinds.append(type);
        if (type == TZipTool::NewFile)
            newFiles.append(name);
    };
    tool.ExtrBaseDir = target();
    // ExtrDirNames keeps "sub" as a folder; OptionsAndSelection shows entries land flat without
    // it.
    tool.ExtrOptions = TZipTool::ExtrDirNames;
    tool.ExtractZip();
    EXPECT_EQ(tool.SuccessCnt(), 2);
    EXPECT_EQ(TestSupport::readFile(dir.filePath("target/sub/inner.txt")), "inner text");
    EXPECT_EQ(newFiles, (QStringList{"top.txt", "sub\\inner.txt"}));
    EXPECT_EQ(kinds.first(), TZipTool::TotalFiles);
    EXPECT_EQ(kinds.last(), TZipTool::EndOfBatch);
    // The total is the sum of the uncompressed sizes: 3 bytes of "top" plus 10 of "inner text"
    // gives 13.
    EXPECT_EQ(tool.TotalSizeToProcess(), 13);
    // The plug-in does not stay loaded once ExtractZip returns.
    EXPECT_FALSE(UnzDllLoader::isLoaded());
}

TEST_F(ZipToolTest, OptionsAndSelection)
{
    const QString zip = writeZip("a.zip", ZipBuilder::build({{"one.txt", "new one"}, {"sub/two.txt", "new two"}}));
    struct Case {
        const char *what;
        int options;
        QStringList specs;
        bool oneExists;
        int expectedCount;
        QStringList expectedTree;
        QByteArray oneContent;
    };
    // Each case starts from an empty target. The wildcard spec is upper case with a backslash, yet
    // it matches "sub/two.txt", so matching ignores case and separator style. Freshen replaces
    // only files that are already present and older, so with one.txt dated 2001 it writes one.txt
    // and skips two.txt, giving a count of 1. ExtrTest counts both entries as successes while
    // writing nothing.
    const Case cases[] = {
        {"all, flat", 0, {}, false, 2, {"one.txt", "two.txt"}, "new one"},
        {"one spec with a wildcard", TZipTool::ExtrDirNames, {"SUB\\*.TXT"}, false, 1, {"sub", "sub/two.txt"}, ""},
        {"existing kept without overwrite", 0, {"one.txt"}, true, 0, {"one.txt"}, "old"},
        {"existing replaced with overwrite", TZipTool::ExtrOverWrite, {"one.txt"}, true, 1, {"one.txt"}, "new one"},
        {"freshen skips new files", TZipTool::ExtrFreshen, {}, true, 1, {"one.txt"}, "new one"},
        {"test writes nothing", TZipTool::ExtrTest, {}, false, 2, {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(target()).removeRecursively();
        QDir().mkpath(target());
        if (c.oneExists) {
            TestSupport::writeFile(dir.filePath("target/one.txt"), "old");
            // Older than the entry, so freshening replaces it.
            QFile file(dir.filePath("target/one.txt"));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            // setFileTime needs the file open; the 2001 date keeps it older than the archive
            // entry.
            file.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
        }
        tool.setZipFilename(zip);
        tool.ExtrBaseDir = target();
        tool.ExtrOptions = c.options;
        tool.FSpecArgs = c.specs;
        tool.ExtractZip();
        EXPECT_EQ(tool.SuccessCnt(), c.expectedCount);
        EXPECT_EQ(tree(target()), c.expectedTree);
        // An empty oneContent means the case does not check what one.txt holds.
        if (!c.oneContent.isEmpty()) {
            EXPECT_EQ(TestSupport::readFile(dir.filePath("target/one.txt")), c.oneContent);
        }
        // ExtractZip uses up the file specs: they are empty afterwards, so each extraction must
        // set its own.
        EXPECT_TRUE(tool.FSpecArgs.isEmpty());
    }
}

TEST_F(ZipToolTest, ArchivesBehindDataInFrontAreExtracted)
{
    const QList<ZipBuilder::Item> items{{"a.txt", "alpha"}, {"b.txt", "bravo"}};
    struct Case {
        const char *what;
        ZipBuilder::Layout layout;
    };
    // Each layout wraps the same two entries: 4096 bytes in front with the offsets either left as
    // written or shifted to count them, or extra bytes after the end record. All three must still
    // yield both files.
    const Case cases[] = {
        {"offsets not moved", {.prefix = QByteArray(4096, 'P')}},
        {"offsets moved", {.prefix = QByteArray(4096, 'P'), .offsetsCountPrefix = true}},
        {"trailing junk", {.trailing = "junk"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(target()).removeRecursively();
        QDir().mkpath(target());
        tool.setZipFilename(writeZip("front.zip", ZipBuilder::build(items, c.layout)));
        tool.ExtrBaseDir = target();
        tool.ExtractZip();
        EXPECT_EQ(tool.SuccessCnt(), 2);
        EXPECT_EQ(TestSupport::readFile(dir.filePath("target/b.txt")), "bravo");
    }
}

TEST_F(ZipToolTest, HostileArchiveLeavesNothingOutsideTheTarget)
{
    QDir(dir.path()).mkpath("outside");
    // A symbolic link inside the target that points at the sibling "outside" folder, so that an
    // entry path through a link already on disk can be checked.
    ASSERT_TRUE(QFile::link(dir.filePath("outside"), dir.filePath("target/linked")));
    // Nine entries: names that climb out, an absolute name, a drive-letter name, a UNC name, a
    // name with an embedded NUL, a symbolic-link entry, a path through that link entry, a path
    // through the link on disk, and one ordinary file.
    const QByteArray bytes = ZipBuilder::build({
        {"../../x", "up"},
        {"/abs", "absolute"},
        {"C:\\x", "drive"},
        {"\\\\server\\share\\x", "unc"},
        {QByteArray("nul\0name", 8), "nul"},
        ZipBuilder::linkItem("lnk", QFile::encodeName(dir.filePath("outside"))),
        {"lnk/passwd", "through the link entry"},
        {"linked/evil", "through a link on disk"},
        {"ok/fine.txt", "fine"},
    });
    tool.setZipFilename(writeZip("hostile.zip", bytes));
    ASSERT_EQ(tool.Count(), 9);
    tool.ExtrBaseDir = target();
    tool.ExtrOptions = TZipTool::ExtrDirNames | TZipTool::ExtrOverWrite;
    tool.ExtractZip();
    // The link entry is not created as a link, so "lnk/passwd" becomes a plain folder and file
    // inside the target; every other entry except "ok/fine.txt" is refused.
    EXPECT_EQ(tool.SuccessCnt(), 2); // "lnk/passwd" as a plain folder and file, and "ok/fine.txt"
    // Nothing may reach "outside", either through the link entry or through the link on disk.
    EXPECT_TRUE(tree(dir.filePath("outside")).isEmpty());
    EXPECT_EQ(tree(dir.path()), (QStringList{"hostile.zip", "outside", "target", "target/linked", "target/lnk",
                                             "target/lnk/passwd", "target/ok", "target/ok/fine.txt"}));
    EXPECT_TRUE(QFileInfo(dir.filePath("target/lnk")).isDir());
    EXPECT_FALSE(QFileInfo(dir.filePath("target/lnk")).isSymLink());
    // The refusals are reported: at least six messages, without the exact number being fixed.
    EXPECT_GE(messages.size(), 6);
}

TEST_F(ZipToolTest, FullDiskLeavesNoPartialFile)
{
    const QByteArray big(300 * 1024, 'b');
    tool.setZipFilename(writeZip("big.zip", ZipBuilder::build({{"small.txt", "small"}, {"big.bin", big}})));
    tool.ExtrBaseDir = target();
    {
        // The limit lives only for this block: the 5-byte small.txt fits under 100 KiB, the 300
        // KiB entry cannot, and the checks run after the limit is gone.
        TestSupport::FileSizeLimit limit(100 * 1024);
        tool.ExtractZip();
    }
    EXPECT_EQ(tool.SuccessCnt(), 1);
    // The partial file of the failed entry is removed, so only small.txt is left.
    EXPECT_EQ(tree(target()), QStringList{"small.txt"});
}

TEST_F(ZipToolTest, CancelStopsAndRemovesTheFileInWork)
{
    const QByteArray big(2 * 1024 * 1024, 'c');
    // 2 MiB makes the first entry long enough to report ProgressUpdate while it is still being
    // written, so Cancel lands in the middle of the file.
    tool.setZipFilename(writeZip("big.zip", ZipBuilder::build({{"big.bin", big}, {"after.txt", "after"}})));
    tool.ExtrBaseDir = target();
    // Cancel is called from inside the tool's own callback, and the tool has to stop from there.
    tool.OnProgress = [&](QObject *, TZipTool::ProgressType type, const QString &, qint64) {
        if (type == TZipTool::ProgressUpdate)
            tool.Cancel();
    };
    tool.ExtractZip();
    EXPECT_EQ(tool.SuccessCnt(), 0);
    // Neither the half-written big.bin nor after.txt is left, and Busy is clear once ExtractZip
    // returns.
    EXPECT_TRUE(tree(target()).isEmpty());
    EXPECT_FALSE(tool.Busy());
}

TEST_F(ZipToolTest, MissingOrRelativeTargetIsRefused)
{
    tool.setZipFilename(writeZip("a.zip", ZipBuilder::build({{"a.txt", "a"}})));
    // An empty name, a relative path and an absolute path that does not exist each get exactly one
    // message, and nothing is extracted.
    for (const QString &folder : {QString(), QStringLiteral("relative/folder"), dir.filePath("missing")}) {
        SCOPED_TRACE(folder.toStdString());
        messages.clear();
        tool.ExtrBaseDir = folder;
        tool.ExtractZip();
        EXPECT_EQ(tool.SuccessCnt(), 0);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Folder docelowy nie istnieje")));
    }
    EXPECT_TRUE(tree(target()).isEmpty());
}

TEST_F(ZipToolTest, LibraryThatDoesNotLoadCountsAsMissing)
{
    QDir(dir.path()).mkpath("plugins");
    // A file with the plug-in's name that is not a loadable library.
    TestSupport::writeFile(dir.filePath("plugins/UNZDLL.DLL"), "not a library");
    tool.setDLLDirectory(dir.filePath("plugins") + "/");
    // The getter drops the trailing slash given to setDLLDirectory.
    EXPECT_EQ(tool.DLLDirectory(), dir.filePath("plugins"));
    tool.setZipFilename(writeZip("a.zip", ZipBuilder::build({{"a.txt", "a"}})));
    tool.ExtrBaseDir = target();
    tool.ExtractZip();
    EXPECT_EQ(tool.SuccessCnt(), 0);
    // A file that is present but fails to load gives the same message as a missing one, and
    // nothing is extracted.
    EXPECT_EQ(messages, QStringList{QStringLiteral("Nie odnaleziono pliku UNZDLL.DLL!")});
}

TEST_F(ZipToolTest, IncompleteLibraryIsNeverCalled)
{
    const QString mark = dir.filePath("called");
    // This variable tells the fake incomplete plug-in where a mark file would go; the mark must be
    // absent afterwards, so no plug-in function ran. It is unset right after extraction so that
    // later tests do not inherit it.
    qputenv("FAKE_UNZDLL_MARK", QFile::encodeName(mark));
    tool.setDLLDirectory(INCOMPLETE_PLUGIN_DIR);
    tool.setZipFilename(writeZip("a.zip", ZipBuilder::build({{"a.txt", "a"}})));
    tool.ExtrBaseDir = target();
    tool.ExtractZip();
    qunsetenv("FAKE_UNZDLL_MARK");
    EXPECT_EQ(tool.SuccessCnt(), 0);
    EXPECT_EQ(messages, QStringList{QStringLiteral("GetUnzDllVersion brak funkcji w bibliotece UNZDLL.DLL!")});
    EXPECT_FALSE(QFileInfo::exists(mark));
}

TEST_F(ZipToolTest, ListFailuresAndWarningsAreReported)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        QStringList expected;
        int count;
    };
    // For each input the messages, the entry count and whether the name is kept are all checked.
    // Junk after the end, or a prefix the offsets do not count, still loads one entry but with a
    // warning. Input that cannot be read loads nothing.
    const Case cases[] = {
        {"not a zip", QByteArray(30, 'x'), {"Ten plik nie jest właściwym archiwum Zip"}, 0},
        {"trailing junk", ZipBuilder::build({{"a", "a"}}, {.trailing = "junk"}), {"Ostrzeżenie - Błędy na końcu archiwum Zip!"}, 1},
        {"unmoved prefix", ZipBuilder::build({{"a", "a"}}, {.prefix = "MZ stub"}), {"Ostrzeżenie - Błąd w strukturze zip!"}, 1},
        {"first file of a set", QByteArray("PK\x07\x08PK\x03\x04", 8) + QByteArray(40, 'x'),
         {"To jest pierwszy plik z zestawu kopii zapasowej,\nproszę wybrać ostatni plik z tego zestawu"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        int updates = 0;
        // OnDirUpdate must fire exactly once for each setZipFilename, whether it succeeds or not.
        tool.OnDirUpdate = [&](QObject *) { ++updates; };
        const QString path = writeZip("case.zip", c.bytes);
        tool.setZipFilename(path);
        EXPECT_EQ(messages, c.expected);
        EXPECT_EQ(tool.Count(), c.count);
        // The tool keeps the file name only when the listing found entries.
        EXPECT_EQ(tool.ZipFilename(), c.count ? path : QString());
        EXPECT_EQ(updates, 1);
    }
}

TEST_F(ZipToolTest, ArchiveCommentInUtf8OrWindows1250)
{
    // The same text is stored once as UTF-8 and once as the single-byte form in the second
    // archive; both must read back as the same QString.
    tool.setZipFilename(writeZip("u.zip", ZipBuilder::build({{"a", "a"}}, {.comment = QString::fromUtf8("Zażółć").toUtf8()})));
    EXPECT_EQ(tool.ZipComment(), QString::fromUtf8("Zażółć"));
    tool.setZipFilename(writeZip("w.zip", ZipBuilder::build({{"a", "a"}}, {.comment = QByteArray("Za\xBF\xF3\xB3\xE6", 6)})));
    EXPECT_EQ(tool.ZipComment(), QString::fromUtf8("Zażółć"));
}

TEST_F(ZipToolTest, MessageBoxesGoThroughTheDialogs)
{
    TestSupport::RecordingDialogs dialogs;
    tool.Unattended = false;
    // With Unattended off, the same failure reaches the dialogs object instead of OnMessage.
    tool.setZipFilename(writeZip("bad.zip", QByteArray(30, 'x')));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Ten plik nie jest właściwym archiwum Zip"));
}

namespace {

// Archives made by make-zip-fixtures.py: entries the system's libzip cannot
// decode, WinZip AES, and entries that lie about their size.
class ZipMethodsTest : public ZipToolTest
{
protected:
    void SetUp() override
    {
        ZipToolTest::SetUp();
        // A Python script builds the fixtures into the "fixtures" folder at run time; a non-zero
        // exit stops the test.
        ASSERT_EQ(QProcess::execute(QStringLiteral("python3"), {QStringLiteral(ZIP_FIXTURE_SCRIPT), fixtures()}), 0);
        // Expected content of the fixtures' data.txt: 200 copies of the 8-byte "Kalvora " plus the
        // 7-byte "koniec\n", 1607 bytes in all.
        for (int i = 0; i < 200; ++i)
            expected += "Kalvora ";
        expected += "koniec\n";
    }
    QString fixtures() const { return dir.filePath("fixtures"); }

    // Extracts the one entry of a fixture into a fresh folder: the bytes
    // written, or nothing when no file was left.
    std::optional<QByteArray> extract(const QString &fixture, const QString &password = {})
    {
        // The running counter keeps the folders apart even when one fixture is extracted twice, as
        // aes2.zip is.
        const QString folder = dir.filePath(QStringLiteral("out-%1-%2").arg(++extractions).arg(fixture));
        QDir().mkpath(folder);
        messages.clear();
        tool.Password = password;
        tool.setZipFilename(fixtures() + u'/' + fixture);
        tool.ExtrBaseDir = folder;
        // Overwrite is on, so an existing file can never be the reason an entry is skipped.
        tool.ExtrOptions = TZipTool::ExtrOverWrite;
        tool.ExtractZip();
        // Anything other than exactly data.txt counts as a failure, and a failure must mean an
        // empty folder and no success. A refused entry therefore leaves no partial or stray file.
        if (tree(folder) != QStringList{"data.txt"}) {
            EXPECT_TRUE(tree(folder).isEmpty()) << fixture.toStdString() << ": " << tree(folder).join(' ').toStdString();
            EXPECT_EQ(tool.SuccessCnt(), 0) << fixture.toStdString();
            return std::nullopt;
        }
        EXPECT_EQ(tool.SuccessCnt(), 1) << fixture.toStdString();
        return TestSupport::readFile(folder + "/data.txt");
    }

    QByteArray expected;
    int extractions = 0;
};

} // namespace

TEST_F(ZipMethodsTest, EntriesLibzipCannotDecodeAreExtractedByteExact)
{
    // xz -9 writes a dictionary of 64 MiB whatever the size of the file.
    for (const char *fixture : {"lzma.zip", "xz.zip", "xz-preset9.zip", "zstd.zip", "ppmd.zip"}) {
        const std::optional<QByteArray> bytes = extract(QLatin1String(fixture));
        ASSERT_TRUE(bytes.has_value()) << fixture << ": " << messages.join(u'|').toStdString();
        EXPECT_EQ(*bytes, expected) << fixture;
    }
}

TEST_F(ZipMethodsTest, WinZipAesEntriesNeedTheRightPasswordAndAnIntactCode)
{
    // With the right password the full content comes back and no CRC complaint is reported.
    const std::optional<QByteArray> bytes = extract(QStringLiteral("aes2.zip"), QStringLiteral("tajne"));
    ASSERT_TRUE(bytes.has_value()) << messages.join(u'|').toStdString();
    EXPECT_EQ(*bytes, expected);
    EXPECT_FALSE(messages.join(u'|').contains(QStringLiteral("CRC")));

    // A wrong password, and the right password on an archive whose data was altered, must both
    // leave nothing.
    EXPECT_FALSE(extract(QStringLiteral("aes2.zip"), QStringLiteral("złe")).has_value());
    EXPECT_FALSE(extract(QStringLiteral("aes2-tampered.zip"), QStringLiteral("tajne")).has_value());
}

TEST_F(ZipMethodsTest, RefusedEntriesLeaveNoFileAndSayWhy)
{
    const struct {
        const char *fixture;
        const char *said;
    } cases[] = {
        {"wavpack.zip", "WavPack"},
        {"lzma-badcrc.zip", "data.txt: błąd CRC"},
        {"stored-badcrc.zip", "data.txt: błąd CRC"},
        {"declares-less.zip", "różni się od zapisanego"},
        {"declares-less-stored.zip", "różni się od zapisanego"},
        {"declares-more.zip", "różni się od zapisanego"},
        // The data says how much memory its decoder reserves: far more than
        // the entry can need is refused, before it is reserved.
        {"lzma-4gib.zip", "data2.txt: słownik metody LZMA wymaga 4097 MB pamięci, a rozmiar wpisu pozwala na 64 MB"},
        {"xz-1536mib.zip", "data.txt: słownik metody XZ wymaga 1537 MB pamięci, a rozmiar wpisu pozwala na 64 MB"},
        {"zstd-2gib.zip", "data.txt: okno metody Zstandard wymaga 2048 MB pamięci, a rozmiar wpisu pozwala na 64 MB"},
        {"zstd-128mib.zip", "data.txt: okno metody Zstandard wymaga 128 MB pamięci, a rozmiar wpisu pozwala na 64 MB"},
        {"ppmd-256mib.zip", "data.txt: model metody PPMd wymaga 256 MB pamięci, a rozmiar wpisu pozwala na 64 MB"},
    };
    // One data byte changed behind its CRC, for libzip to find.
    QByteArray stored = ZipBuilder::build({{"data.txt", expected}});
    // 30 + 8 skips the fixed 30 bytes of the ZIP local header and the 8 bytes of the name
    // "data.txt", which reaches the first stored data byte. XOR with 0x20 changes that byte while
    // the recorded CRC stays the same.
    stored[30 + 8] = char(stored[30 + 8] ^ 0x20);
    TestSupport::writeFile(fixtures() + "/stored-badcrc.zip", stored);
    // Each case must leave no file, and its messages must contain the expected reason.
    for (const auto &c : cases) {
        EXPECT_FALSE(extract(QLatin1String(c.fixture)).has_value()) << c.fixture;
        EXPECT_TRUE(messages.join(u'|').contains(QString::fromUtf8(c.said)))
            << c.fixture << ": " << messages.join(u'|').toStdString();
    }
}

// Names deeper than the system's path limit are refused before one folder
// of them is made: alone longer than the limit, or with the target folder.
TEST_F(ZipToolTest, NamesBeyondThePathLimitMakeNoFolders)
{
    // deep is 20000 × 2 + 1 = 40001 bytes, far beyond the limit on its own. withTarget is 2040 × 2
    // + 1 = 4081 bytes, under 4096 alone but over it once the target folder's path is put in
    // front.
    const QByteArray deep = QByteArray("b/").repeated(20000) + "x";
    const QByteArray withTarget = QByteArray("c/").repeated(2040) + "x";
    ASSERT_LT(withTarget.size(), 4096);
    tool.setZipFilename(writeZip("deep.zip", ZipBuilder::build({{deep, "deep"}, {withTarget, "deep"}, {"ok.txt", "ok"}})));
    tool.ExtrBaseDir = target();
    tool.ExtrOptions = TZipTool::ExtrDirNames;
    tool.ExtractZip();
    // Only ok.txt is written, and no "b" or "c" folder is made for the refused names.
    EXPECT_EQ(tool.SuccessCnt(), 1);
    EXPECT_EQ(tree(target()), QStringList{"ok.txt"});
}
