/*
 * Tests that Platform::sameFile calls two paths one file when they reach the same existing file,
 * through folder steps or a link, or spell the same missing name, and not otherwise. It also
 * checks how Platform::lookAt reports a broken link, a working link, a folder and a free name.
 */
#include <fileidentity.h>
#include <testsupport.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>


TEST(SameFile, NamesOfOneFileAndNamesOfOthers)
{
    QTemporaryDir dir;
    const QString file = TestSupport::writeFile(dir.filePath("a/PLIK.TXT"), "x");
    // This name differs only in letter case, so the row expecting false relies on the two names
    // being separate files that hold the same bytes.
    const QString other = TestSupport::writeFile(dir.filePath("a/plik.txt"), "x");
    ASSERT_TRUE(QFile::link(file, dir.filePath("link")));
    // "nowhere" is never created, so "broken" is a link that leads nowhere.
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

    // A link that leads nowhere still counts as taken and as a link, but it does not resolve. A
    // working link is judged by its target.
    const Platform::PathLook broken = Platform::lookAt(dir.filePath("broken"));
    EXPECT_TRUE(broken.taken && broken.link && !broken.resolved);
    EXPECT_TRUE(Platform::lookAt(dir.filePath("link")).isRegular());
    EXPECT_TRUE(Platform::lookAt(dir.filePath("a")).isDir());
    EXPECT_FALSE(Platform::lookAt(dir.filePath("nowhere")).taken);
}
