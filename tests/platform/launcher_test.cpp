/*
 * Tests DesktopLauncher against a shell script named xdg-open, placed first on PATH, that writes
 * the argument it got to the file "asked" and then runs a body each test chooses. The fixture sets
 * PATH and writes a small document before each test, and restores PATH after it. Each test calls
 * opener() before launching, so the script's exit status and delay decide what the desktop
 * answers. Whether "asked" exists afterwards tells the test whether a call went to the desktop or
 * ran the file by itself.
 */
#include <launcher.h>
#include <testsupport.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Platform::DesktopLauncher;

// The desktop's opener is a stand-in script on PATH that exits as told.
class DesktopLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        oldPath = qgetenv("PATH");
        // Putting bin first makes the shell find this opener before any installed xdg-open.
        qputenv("PATH", dir.filePath(QStringLiteral("bin")).toUtf8() + ':' + oldPath);
        document = TestSupport::writeFile(dir.filePath(QStringLiteral("doc.txt")), "text");
    }
    // PATH belongs to the whole process, so restoring it keeps the change out of later tests.
    void TearDown() override { qputenv("PATH", oldPath); }

    void opener(const QByteArray &body)
    {
        // echo writes the first argument and a newline, so "asked" holds exactly the path the
        // launcher passed; the body runs after that line.
        const QString path = TestSupport::writeFile(dir.filePath(QStringLiteral("bin/xdg-open")),
                                                    "#!/bin/sh\necho \"$1\" > \"" + dir.filePath(QStringLiteral("asked")).toUtf8()
                                                        + "\"\n" + body + "\n");
        // Without the owner's execute bit the script could not be run through PATH.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir dir;
    QByteArray oldPath;
    QString document;
    DesktopLauncher launcher;
};

TEST_F(DesktopLauncherTest, OpenerStatusDecides)
{
    opener("exit 0");
    EXPECT_TRUE(launcher.openDocument(document, {}).ok);
    // The document's path is expected as the single argument, unchanged, followed by echo's
    // newline.
    EXPECT_EQ(TestSupport::readFile(dir.filePath(QStringLiteral("asked"))), document.toUtf8() + '\n');

    opener("exit 3");
    // A nonzero exit status from the opener is expected to give ok false and a non-empty error
    // text.
    const Platform::LaunchResult failed = launcher.openDocument(document, {});
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.isEmpty());
}

TEST_F(DesktopLauncherTest, MissingFilesAndFoldersFailWithoutAsking)
{
    opener("exit 0");
    // Missing names are refused before the opener runs, as the absent "asked" file shows; an
    // existing folder still opens.
    EXPECT_FALSE(launcher.openDocument(dir.filePath(QStringLiteral("none.txt")), {}).ok);
    EXPECT_FALSE(launcher.openFolder(dir.filePath(QStringLiteral("none"))).ok);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("asked"))));
    EXPECT_TRUE(launcher.openFolder(dir.path()).ok);
}

TEST_F(DesktopLauncherTest, AnOpenerThatStaysCountsAsStarted)
{
    // The opener outlives the test's 20 s bound, so a return within that bound shows openDocument
    // does not wait for the opener to exit.
    opener("sleep 30");
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(launcher.openDocument(document, {}).ok);
    EXPECT_LT(clock.elapsed(), 20000);
}

// Without a desktop environment xdg-open tries browsers for seconds before
// it reports that nothing opens the file; that answer must still count.
TEST_F(DesktopLauncherTest, ASlowRefusalIsStillAFailure)
{
    // Status 3 arrives only after 4 s, so the launcher must still be waiting for the opener then
    // for this call to fail.
    opener("sleep 4; exit 3");
    EXPECT_FALSE(launcher.openDocument(document, {}).ok);
}

TEST_F(DesktopLauncherTest, ProgramsRunThemselves)
{
    // The opener refuses everything here, so ok true for the script shows it was run directly; it
    // marks that run by touching "ran" beside itself.
    opener("exit 3");
    const QString program = TestSupport::writeFile(dir.filePath(QStringLiteral("setup.sh")),
                                                   "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(launcher.openDocument(program, {}).ok);
    EXPECT_EQ(launcher.startAndWait(program, {}, dir.path()), 0);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("ran"))));
    // A program that cannot be started gives -1 instead of an exit code.
    EXPECT_EQ(launcher.startAndWait(dir.filePath(QStringLiteral("none")), {}, {}), -1);
}

// Only an ELF program or a script with the execute bit runs by itself; every
// other file goes to the desktop, whatever its bits say (a CD without Rock
// Ridge marks every file executable).
TEST_F(DesktopLauncherTest, OnlyNativeProgramsRunThemselves)
{
    // The bytes of /bin/true give a real ELF program for the last case.
    QFile elf(QStringLiteral("/bin/true"));
    ASSERT_TRUE(elf.open(QIODevice::ReadOnly));
    const QByteArray program = elf.readAll();
    const struct {
        const char *name;
        QByteArray bytes;
        bool executable;
        bool runsItself;
    } cases[] = {
        {"CZYTAJ.TXT", "Czytaj mnie\r\n", false, false},
        {"CZYTAJ2.TXT", "Czytaj mnie\r\n", true, false},
        {"SETUP.HTM", "<html></html>", false, false},
        {"SETUP2.HTM", "<html></html>", true, false},
        {"SETUP.EXE", "MZ\x90\x00", true, false},
        {"setup.sh", "#!/bin/sh\ntouch \"$0.ran\"\n", false, false},
        {"setup2.sh", "#!/bin/sh\ntouch \"$0.ran\"\n", true, true},
        {"program", program, true, true},
    };
    opener("exit 0");
    for (const auto &c : cases) {
        const QString path = TestSupport::writeFile(dir.filePath(QLatin1String(c.name)), c.bytes);
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (c.executable)
            permissions |= QFile::ExeOwner;
        QFile::setPermissions(path, permissions);
        // Removing "asked" first makes its presence reflect only this case's call.
        QFile::remove(dir.filePath(QStringLiteral("asked")));

        EXPECT_TRUE(launcher.openDocument(path, {}).ok) << c.name;
        // The opener exits 0, so every case reports ok either way; only "asked" shows which way
        // the file went.
        const bool askedDesktop = QFile::exists(dir.filePath(QStringLiteral("asked")));
        EXPECT_EQ(askedDesktop, !c.runsItself) << c.name;
    }
}

// A failed start or opening is told in Polish, the file named: the help key
// of a missing help file, a refusal of the desktop, a program that is not
// there.
TEST_F(DesktopLauncherTest, FailuresSayWhyInPolish)
{
    opener("exit 3");
    const QString missing = dir.filePath(QStringLiteral("Pomoc/Duv2.hlp"));
    const QString program = dir.filePath(QStringLiteral("brak"));
    const QString watched = dir.filePath(QStringLiteral("brak-czekaj"));
    // Each result is taken while the array is built, with the opener exiting 3. Errors are
    // compared whole, and each names the path that was given.
    const struct {
        const char *name;
        Platform::LaunchResult result;
        QString error;
    } cases[] = {
        {"missing file", launcher.openDocument(missing, {}), "Plik " + missing + " nie istnieje"},
        {"refused by the desktop", launcher.openDocument(document, {}),
         "Pulpit nie otworzył pliku " + document + " (xdg-open zakończył się kodem 3)"},
        {"missing folder", launcher.openFolder(missing), missing + " nie jest katalogiem"},
        {"missing program", launcher.startProgram(program, {}, {}), "Nie udało się uruchomić programu " + program},
        {"missing program waited for", launcher.startWatched(watched, {}, {}, [](int) {}),
         "Nie udało się uruchomić programu " + watched
             + ": nie ma takiego programu albo brak uprawnień do jego uruchomienia"},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(c.result.ok) << c.name;
        EXPECT_EQ(c.result.error, c.error) << c.name;
    }
}
