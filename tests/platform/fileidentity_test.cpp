#include <fileidentity.h>
#include <filestamp.h>
#include <testsupport.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

TEST(SameFile, NamesOfOneFileAndNamesOfOthers)
{
    QTemporaryDir dir;
    const QString file = TestSupport::writeFile(dir.filePath("a/PLIK.TXT"), "x");
    const QString other = TestSupport::writeFile(dir.filePath("a/plik.txt"), "x");
    ASSERT_TRUE(QFile::link(file, dir.filePath("link")));
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dir.filePath("broken")));
    const struct {
        const char *name;
        QString a;
        QString b;
        bool same;
    } rows[] = {
        {"one name", file, file, true},
        {"through a folder step", file, dir.filePath("a/../a/PLIK.TXT"), true},
        {"a link to it", file, dir.filePath("link"), true},
        {"another file of the same bytes", file, other, false},
        {"one name leads nowhere", file, dir.filePath("a/BRAK.TXT"), false},
        {"a broken link and its target's name", dir.filePath("broken"), dir.filePath("nowhere"), false},
        {"one missing name twice", dir.filePath("a/BRAK.TXT"), dir.filePath("a/./BRAK.TXT"), true},
        {"two missing names", dir.filePath("a/BRAK.TXT"), dir.filePath("a/INNY.TXT"), false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(Platform::sameFile(row.a, row.b), row.same) << row.name;

    const Platform::PathLook broken = Platform::lookAt(dir.filePath("broken"));
    EXPECT_TRUE(broken.taken && broken.link && !broken.resolved);
    EXPECT_TRUE(Platform::lookAt(dir.filePath("link")).isRegular());
    EXPECT_TRUE(Platform::lookAt(dir.filePath("a")).isDir());
    EXPECT_FALSE(Platform::lookAt(dir.filePath("nowhere")).taken);
}

// Each way another program can change a file between a read and a write
// gives another stamp; looking again at an untouched file does not.
TEST(FileStamp, TellsEveryChangeBetweenTwoLooks)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("MENU.KLV");
    const auto setTime = [&](qint64 msecs) {
        QFile opened(file);
        ASSERT_TRUE(opened.open(QIODevice::ReadWrite));
        ASSERT_TRUE(opened.setFileTime(QDateTime::fromMSecsSinceEpoch(msecs), QFileDevice::FileModificationTime));
    };
    const struct {
        const char *name;
        std::function<void()> change; // none leaves the file alone
    } rows[] = {
        {"looked at again", {}},
        {"grown", [&] { TestSupport::writeFile(file, "[WINDOW]\r\nCOLOR=clRed\r\n"); }},
        {"same size, later time", [&] { TestSupport::writeFile(file, "[WINDOW]\r\n"); setTime(1'700'000'123'000); }},
        {"replaced by rename", [&] {
             TestSupport::writeFile(dir.filePath("new"), "[WINDOW]\r\n");
             ASSERT_TRUE(QFile::remove(file));
             ASSERT_TRUE(QFile::rename(dir.filePath("new"), file));
             setTime(1'700'000'000'000);
         }},
        {"removed", [&] { QFile::remove(file); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TestSupport::writeFile(file, "[WINDOW]\r\n");
        setTime(1'700'000'000'000);
        const Platform::FileStamp before = Platform::stampOf(file);
        ASSERT_TRUE(before.exists);
        EXPECT_EQ(before.size, 10);
        if (row.change)
            row.change();
        EXPECT_EQ(Platform::stampOf(file) == before, !row.change);
    }

    // A name that led nowhere and now leads to a file.
    const QString missing = dir.filePath("BRAK.KLV");
    const Platform::FileStamp none = Platform::stampOf(missing);
    EXPECT_FALSE(none.exists);
    EXPECT_EQ(Platform::stampOf(missing), none);
    TestSupport::writeFile(missing, "");
    EXPECT_NE(Platform::stampOf(missing), none);
}
