/*
 * Lays out the demo as a design project with a Python script, then runs generation on it end to
 * end. The steps are: propose the folders, build a plan from the listed sources, execute it, and
 * compare checksums of the design before and after. The plan must have no refusals before execute
 * runs. The generated ORVANTA.INI is then read back to check that each value naming a file
 * resolves against the plan's CD root.
 */
#include "generationfixture.h"

#include <paths.h>
#include <profilefile.h>

#include <QProcess>
#include <QStandardPaths>

using namespace Generation;

using DemoProjectTest = GenerationFixture;

// The demo laid out as a design project generates its menu folder inside
// its CD folder, as proposed: every stored path names a file of the CD, and
// nothing of the design changes but AUTORUN.INF's entries and autorun.sh.
TEST_F(DemoProjectTest, GeneratesACdFolderWhosePathsAllResolve)
{
    // Skips rather than fails where python3 is missing, since the layout step cannot run without
    // it.
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        GTEST_SKIP() << "python3 is needed to lay out the demo project";
    const QString design = drivePath(QStringLiteral("design"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("python3"),
                                {QStringLiteral(KALVORA_SOURCE_DIR "/tools/make-demo-project.py"),
                                 QStringLiteral(KALVORA_DEMO_CD), design}),
              0);
    // Taken before generation so the later comparison shows exactly which design files changed.
    const auto before = checksums(QStringLiteral("design"));
    context.DriveRoot = design + u'/';
    context.ProjectIni = std::make_unique<Platform::ProfileFile>(design + QStringLiteral("/projekt/DEMO.KLV"));
    // The CD folder is the design folder itself, so the proposed menu folder must come out as
    // design/MENU.
    const QString cd = design + u'/';
    folders = proposedFolders(proposedMenuFolder({}, context.DriveRoot, {}));
    EXPECT_EQ(folders.menu, cd + QStringLiteral("MENU"));
    const Plan p = Generation::makePlan(
        listSources(*context.ProjectIni, context.ProjectIni->fileName(), context.DriveRoot, settings), folders,
        context.DriveRoot, context.ProjectIni->fileName());
    ASSERT_TRUE(p.ok()) << p.refusals.join('\n').toStdString();
    const Report report = execute(p, *context.ProjectIni, settings, {});
    ASSERT_TRUE(report.ok()) << report.errors().join('\n').toStdString();
    auto after = checksums(QStringLiteral("design"));
    // Generated output under MENU/ is dropped from the after snapshot, and autorun.sh is dropped
    // from it too. AUTORUN.INF is dropped from both snapshots because generation rewrites its
    // entries.
    after.removeIf([](const auto &entry) { return entry.key().startsWith(QLatin1String("MENU/")); });
    after.remove(QStringLiteral("AUTORUN.INF"));
    after.remove(QStringLiteral("autorun.sh"));
    auto untouched = before;
    untouched.remove(QStringLiteral("AUTORUN.INF"));
    EXPECT_EQ(after, untouched);
    // The one program the demo keeps without its files, to show the
    // runtime's message, is the one the CD lacks.
    QStringList warned;
    for (const DataFileWarning &warning : p.dataFiles.warnings)
        warned << warning.program + u' ' + warning.key;
    EXPECT_EQ(warned, QStringList({QStringLiteral("Łamigłówka SETUP"), QStringLiteral("Łamigłówka KATALOG")}));
    EXPECT_EQ(p.dataFiles.programs, 1);

    const Platform::ProfileFile menu(cd + QStringLiteral("MENU/ORVANTA.INI"));
    int named = 0;
    for (const QString &section : {QStringLiteral("WINDOW"), QStringLiteral("DATA"), QStringLiteral("GLYPH"),
                                   QStringLiteral("NEXT_WINDOW_INI"), QStringLiteral("SOUND")}) {
        for (const QString &key : menu.keyNames(section)) {
            const QString value = menu.readString(section, key, {});
            // Values without a dot are treated as settings rather than file names and are not
            // counted.
            if (!value.contains(u'.'))
                continue;
            ++named;
            EXPECT_TRUE(Platform::isRegularFile(Platform::resolveStoredPath(p.cdRoot, value)))
                << section.toStdString() << " " << key.toStdString() << "=" << value.toStdString();
        }
    }
    // A floor on the count keeps the check from passing when the sections are empty or were never
    // read.
    EXPECT_GT(named, 15);
}
