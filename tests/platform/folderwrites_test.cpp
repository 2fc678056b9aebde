#include <folderwrites.h>
#include <systemerror.h>
#include <testsupport.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

using namespace Platform;

namespace {

// Every name below a folder, hidden ones and links too.
QStringList everythingIn(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

class FolderWrites : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        TestSupport::writeFile(path("plik"), "x");
        QDir().mkpath(path("folder"));
        ASSERT_TRUE(QFile::link(path("brak"), path("nikąd")));
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

} // namespace

// A folder is known to be makeable, and to take files, only by making it:
// what is in its way, a link to nothing, a name the file system refuses
// and a base folder that is gone are each found with the place and the
// reason, and the try leaves nothing behind.
TEST_F(FolderWrites, TheProbeFindsWhereAndWhyAFolderCannotBeMadeAndLeavesNothing)
{
    const QString tooLong(300, u'D');
    const struct {
        const char *name;
        QString folder;
        QString base;
        QString failsAt; // empty: the folder can be made and written
        QString reason;
        bool making;
    } cases[] = {
        {"an existing folder", "folder", {}, {}, {}, false},
        {"missing folders below an existing one", "folder/MENU/Dane", "folder", {}, {}, false},
        {"a file in the way", "plik/MENU", {}, "plik", systemErrorText(ENOTDIR), false},
        {"a link to nothing", "nikąd", {}, "nikąd", "to dowiązanie symboliczne, które prowadzi donikąd", false},
        {"below a link to nothing", "nikąd/MENU/Dane", {}, "nikąd", "to dowiązanie symboliczne, które prowadzi donikąd",
         false},
        {"a name too long", "folder/MENU/" + tooLong + "/Dane", {}, "folder/MENU/" + tooLong,
         systemErrorText(ENAMETOOLONG), true},
        {"a base folder that is gone", "stick/MENU", "stick", "stick", systemErrorText(ENOENT), false},
    };
    const QStringList before = everythingIn(dir.path());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const WriteProbe probe = probeWritable(path(c.folder), c.base.isEmpty() ? QString() : path(c.base));
        EXPECT_EQ(probe.ok(), c.failsAt.isEmpty());
        if (!c.failsAt.isEmpty()) {
            EXPECT_EQ(probe.folder, path(c.failsAt));
            EXPECT_EQ(probe.reason, c.reason);
            EXPECT_EQ(probe.making, c.making);
        }
        EXPECT_EQ(everythingIn(dir.path()), before);
    }
}

// A probe file that a killed run left is removed by the next probe there;
// nothing else of that look is touched.
TEST_F(FolderWrites, AProbeFileLeftByAKilledRunIsRemoved)
{
    TestSupport::writeFile(path("folder/.kalvora-probe-k1lLed"), {});
    TestSupport::writeFile(path("folder/.kalvora-probe-notes.txt"), "mine");
    QDir().mkpath(path("folder/.kalvora-probe-fOlder"));
    ASSERT_TRUE(probeWritable(path("folder/MENU")).ok());
    EXPECT_EQ(everythingIn(path("folder")), QStringList({".kalvora-probe-fOlder", ".kalvora-probe-notes.txt"}));
}

// With a base, folders are made only below it: a base that is gone (an
// empty mount point's stick pulled out) is never made again.
TEST_F(FolderWrites, FoldersAreMadeOnlyBelowTheirBase)
{
    EXPECT_EQ(makeFolders(path("folder/MENU/Dane"), path("folder")), 0);
    EXPECT_TRUE(QFileInfo(path("folder/MENU/Dane")).isDir());
    EXPECT_EQ(makeFolders(path("folder/MENU/Dane"), path("folder")), 0); // there already

    EXPECT_EQ(makeFolders(path("stick/MENU/Dane"), path("stick")), ENOENT);
    EXPECT_FALSE(QFileInfo::exists(path("stick")));
    EXPECT_EQ(makeFolders(path("plik/MENU"), dir.path()), ENOTDIR);
    EXPECT_EQ(makeFolders(path("nikąd/MENU"), dir.path()), ENOTDIR);

    // Without a base every missing folder is made.
    EXPECT_EQ(makeFolders(path("stick/MENU/Dane")), 0);
    EXPECT_TRUE(QFileInfo(path("stick/MENU/Dane")).isDir());
}
