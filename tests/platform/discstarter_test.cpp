#include <discstarter.h>
#include <testsupport.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// A stand-in for the menu program: it records where it ran and with what.
const QByteArray StandIn = "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > \"$(dirname \"$0\")/started.txt\"\n";

void writeProgram(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    TestSupport::writeFile(path, StandIn);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

struct StarterRun {
    int exitCode = -1;
    QByteArray errors;
};

// Runs the disc's autorun.sh as a desktop does: by sh, from anywhere.
StarterRun runStarter(const QString &disc)
{
    QProcess sh;
    sh.setWorkingDirectory(QDir::tempPath());
    sh.start(QStringLiteral("sh"), {QDir(disc).filePath(DiscStarterName)});
    sh.waitForFinished();
    return {sh.exitCode(), sh.readAllStandardError()};
}

} // namespace

// The script starts the program it names from its own folder, whatever the
// mount point is called and in whatever letter case the disc gives its names.
TEST(DiscStarter, StartsTheProgramByItsPathFromTheDiscInAnyLetterCase)
{
    const struct {
        const char *mount;   // the folder the disc is mounted at
        const char *stored;  // the program as generation names it
        const char *onDisc;  // the program as the disc reads
    } cases[] = {
        {"cdrom", "MENU\\orvanta", "MENU/orvanta"},
        {"Płyta z menu", "MENU\\orvanta", "MENU/orvanta"},
        {"PŁYTA 2", "MENU\\orvanta", "menu/ORVANTA"},                // read without Rock Ridge or Joliet
        {"it's here", "Menu płyty\\it's", "Menu płyty/it's"},       // quotes and blanks in the names
        {"deep", "MENU\\SUB\\peldix", "Menu/sub/peldix"},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString disc = dir.filePath(QString::fromUtf8(c.mount));
        writeProgram(QDir(disc).filePath(QString::fromUtf8(c.onDisc)));
        const WriteResult written =
            writeDiscStarter(disc, QString::fromUtf8(c.stored), {QStringLiteral("/OPCJE"), QStringLiteral("a b")});
        ASSERT_TRUE(written.ok()) << written.error.toStdString();
        EXPECT_TRUE(QFileInfo(QDir(disc).filePath(DiscStarterName)).isExecutable()) << c.mount;

        const StarterRun run = runStarter(disc);
        EXPECT_EQ(run.exitCode, 0) << c.mount << ": " << run.errors.toStdString();
        const QString programFolder = QFileInfo(QDir(disc).filePath(QString::fromUtf8(c.onDisc))).path();
        const QByteArray started = TestSupport::readFile(QDir(programFolder).filePath(QStringLiteral("started.txt")));
        // Run from the disc's root, with the arguments as they stand.
        EXPECT_EQ(started, QFileInfo(disc).canonicalFilePath().toUtf8() + "\n/OPCJE\na b\n") << c.mount;
    }
}

TEST(DiscStarter, AProgramMissingFromTheDiscIsToldAndStartsNothing)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("MENU")));
    ASSERT_TRUE(writeDiscStarter(dir.path(), QStringLiteral("MENU\\orvanta"), {}).ok());
    const StarterRun run = runStarter(dir.path());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains("orvanta is not on the disc")) << run.errors.toStdString();
}

// Written over an earlier script, as a second generation does.
TEST(DiscStarter, ReplacesAnEarlierScript)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeDiscStarter(dir.path(), QStringLiteral("MENU\\peldix"), {}).ok());
    ASSERT_TRUE(writeDiscStarter(dir.path(), QStringLiteral("MENU\\orvanta"), {}).ok());
    EXPECT_EQ(TestSupport::readFile(dir.filePath(DiscStarterName)),
              discStarterScript(QStringLiteral("MENU\\orvanta"), {}));
}
