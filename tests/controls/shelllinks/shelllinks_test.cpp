/*
 * Tests making shortcuts as freedesktop .desktop files. A fixture points HOME and the XDG config
 * and data folders into a temporary directory, so "Desktop" and "Programs" resolve inside it, and
 * it restores the saved values afterwards. Shortcuts are made with CreateShortcut or
 * CreateShortcutInFolder and read back with readDesktopEntry, which checks that Exec quoting gives
 * back the target unchanged. Other tests cover the exact file text, folder errors, length limits
 * and the parser itself.
 */
#include "shelllinks/desktopentry.h"
#include "shelllinks/shelllinks.h"

#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The user's folders in a temporary home while a test runs.
class TemporaryUserFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            saved.append({name, qgetenv(name)});
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    }
    void TearDown() override
    {
        for (const auto &[name, value] : saved)
            qputenv(name, value);
    }
    QString desktop() const { return home.path() + QStringLiteral("/Desktop"); }
    // Programs resolves to the applications folder under XDG_DATA_HOME.
    QString programs() const { return home.path() + QStringLiteral("/data/applications"); }

    QTemporaryDir home;
    QList<QPair<const char *, QByteArray>> saved;
};

using ShellLinks = TemporaryUserFolders;

TEST_F(ShellLinks, SpecialFoldersAreTheUsersDesktopAndApplicationMenu)
{
    EXPECT_EQ(GetShellFolderPath(QStringLiteral("Desktop")).path, desktop());
    EXPECT_EQ(GetShellFolderPath(QStringLiteral("Programs")).path, programs());
    // A folder name that is not known gives an error rather than a path.
    const ShellLinkResult unknown = GetShellFolderPath(QStringLiteral("Fonts"));
    EXPECT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error, QStringLiteral("\"Fonts\" item not found in registry"));
}

TEST_F(ShellLinks, TargetsWithBlanksQuotesAndFieldCodesReadBackAsOneArgument)
{
    // Each target holds characters that have a meaning in a shell or in Exec field codes, and each
    // must still read back as one argument.
    const QString targets[] = {
        QStringLiteral("/opt/Kalvora CD/bin/dodorurav"),
        QStringLiteral("/opt/100%/%f %u %%/prog"),
        QStringLiteral("/opt/$HOME/$(rm -rf ~)/`id`/prog"),
        QStringLiteral("/opt/\"cudzysłów\"/'pojedynczy'/prog"),
        QStringLiteral("/opt/back\\slash\\\\/prog"),
        QStringLiteral("/opt/a;b|c&d>e<f*g?h#i~j(k)/prog"),
        QStringLiteral("/opt/tab\there/line\nbreak/prog"),
        QStringLiteral(" /leading and trailing blank "),
    };
    for (const QString &target : targets) {
        const ShellLinkResult made = CreateShortcut(target, QStringLiteral("Opis programu"),
                                                    QStringLiteral("Program"), QStringLiteral("Desktop"));
        ASSERT_TRUE(made.ok()) << made.error.toStdString();
        // The file is named after the link name, with .desktop added.
        EXPECT_EQ(made.path, desktop() + QStringLiteral("/Program.desktop"));
        const std::optional<DesktopEntry> entry = readDesktopEntry(TestSupport::readFile(made.path));
        ASSERT_TRUE(entry) << target.toStdString();
        EXPECT_EQ(entry->exec, QStringList{target});
        EXPECT_EQ(entry->name, QStringLiteral("Program"));
        EXPECT_EQ(entry->comment, QStringLiteral("Opis programu"));
        // The Path line is the folder that holds the target.
        EXPECT_EQ(entry->workingDir, QFileInfo(target).absolutePath());
        // The shortcut file is made executable by its owner.
        EXPECT_TRUE(QFileInfo(made.path).permissions() & QFile::ExeOwner);
    }
}

TEST_F(ShellLinks, ExecLineFollowsTheDesktopEntryQuotingRules)
{
    // '"', '`', '$' and '\' escaped inside the quotes, '%' doubled, and then
    // the backslashes of the file's own string escapes.
    const ShellLinkResult made = CreateShortcut(QStringLiteral("/a b/%u$X\"`\\y"), {}, QStringLiteral("L"),
                                                QStringLiteral("Desktop"));
    ASSERT_TRUE(made.ok());
    const QByteArray text = TestSupport::readFile(made.path);
    // A backslash is escaped twice, first by Exec quoting and then by the file's string escapes,
    // so the target's one backslash becomes four in the file, written as eight in this C++
    // literal; "%u" only becomes "%%u".
    EXPECT_EQ(text,
              "[Desktop Entry]\nType=Application\nName=L\n"
              "Exec=\"/a b/%%u\\\\$X\\\\\"\\\\`\\\\\\\\y\"\n"
              "Path=/a b\nTerminal=false\n");
}

TEST_F(ShellLinks, LinkNameDefaultsToTheTargetsNameAndSubFoldersAreCreated)
{
    // With no link name, the target's base name without its extension is used. Both kinds of
    // separator in the subfolder end up as "/", and each level is created.
    const ShellLinkResult made = CreateShortcutInFolder(QStringLiteral("/opt/kalvora/SETUP.EXE"), {}, {},
                                                        QStringLiteral("Dodorurav 2.1/Narzędzia\\"),
                                                        QStringLiteral("Programs"));
    ASSERT_TRUE(made.ok()) << made.error.toStdString();
    EXPECT_EQ(made.path, programs() + QStringLiteral("/Dodorurav 2.1/Narzędzia/SETUP.desktop"));
    EXPECT_TRUE(QFileInfo::exists(made.path));
}

// A folder the system does not make is refused with the system's reason.
TEST_F(ShellLinks, AFolderThatCannotBeMadeSaysWhy)
{
    // A plain file is put where the applications folder should be, so no subfolder can be made
    // under it.
    QDir().mkpath(QFileInfo(programs()).path());
    QFile inTheWay(programs());
    ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    const ShellLinkResult made = CreateShortcutInFolder(QStringLiteral("/opt/kalvora/SETUP.EXE"), {}, {},
                                                        QStringLiteral("Dodorurav 2.1"), QStringLiteral("Programs"));
    EXPECT_EQ(made.error, QStringLiteral("Nie można utworzyć katalogu %1/Dodorurav 2.1\nCzęść ścieżki nie jest katalogiem")
                              .arg(programs()));
}

TEST_F(ShellLinks, PathsTooLongAreRefusedNeverCut)
{
    // 300 characters is too long for a single name.
    const QString longName(300, u'x');
    const struct {
        QString target;
        QString linkName;
    } cases[] = {
        {QStringLiteral("/opt/") + longName, QStringLiteral("Program")},
        {QStringLiteral("/opt") + QStringLiteral("/abcdefgh").repeated(600), QStringLiteral("Program")},
        {QStringLiteral("/opt/prog"), longName},
    };
    // The three cases are a long name inside the target, a long target path made of short names,
    // and a long link name; each must be refused with a reason.
    for (const auto &c : cases) {
        const ShellLinkResult made = CreateShortcut(c.target, {}, c.linkName, QStringLiteral("Desktop"));
        EXPECT_FALSE(made.ok());
        EXPECT_FALSE(made.error.isEmpty());
    }
    // Nothing was written, not even a cut-short file.
    EXPECT_TRUE(QDir(desktop()).entryList(QDir::Files).isEmpty());
}

TEST(DesktopEntry, ReadsOnlyTheDesktopEntryGroupAndRefusesOpenQuotes)
{
    const std::optional<DesktopEntry> entry = readDesktopEntry(
        "# comment\n[Other]\nExec=wrong\n[Desktop Entry]\nName=Gra\nExec=prog \"a b\" c%%d %f\n"
        "Exec=second\n[Desktop Action x]\nName=no\n");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, QStringLiteral("Gra"));
    // Only the first Exec inside [Desktop Entry] counts. Quotes group "a b" into one argument,
    // "%%" becomes "%", and the %f field code becomes an empty argument.
    EXPECT_EQ(entry->exec, QStringList({QStringLiteral("prog"), QStringLiteral("a b"), QStringLiteral("c%d"), {}}));

    // An open quote, a group with no Exec, or an Exec outside any group each give no entry.
    EXPECT_FALSE(readDesktopEntry("[Desktop Entry]\nExec=\"open\n"));
    EXPECT_FALSE(readDesktopEntry("[Desktop Entry]\nName=x\n"));
    EXPECT_FALSE(readDesktopEntry("Exec=prog\n"));
}

} // namespace
