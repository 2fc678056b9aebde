#include "generationfixture.h"

#include <datafile/datafile.h>
#include <discstarter.h>
#include <paths.h>

#include <profilefile.h>
#include <safefile.h>
#include <systemerror.h>
#include <testsupport.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <set>

using namespace Generation;

namespace {

QStringList texts(const std::vector<SourceLine> &lines)
{
    QStringList result;
    for (const SourceLine &line : lines)
        result << line.displayText() + (line.exists ? QStringLiteral(" [x]") : QString());
    return result;
}

} // namespace

using GenerationTest = GenerationFixture;

TEST_F(GenerationTest, SourceListNamesConfigurationsTheirFilesAndTheProgramsInOrder)
{
    settings.file(GeneratorFile::Copier).clear();
    const auto lines = listSources(*context.ProjectIni, context.ProjectIni->fileName(), context.DriveRoot, settings);
    const QString bin = drivePath(QStringLiteral("bin/"));
    EXPECT_EQ(texts(lines), QStringList({
        ">>> KONFIGURACJE MENU <<<",
        "work\\proj.KLV [x]",
        "work\\okno.SBL [x]",
        ">>> PLIKI DLA proj.KLV <<<",
        "work\\dane\\gry.RV3 [x]",
        "work\\dane\\prog.RV3 [x]",
        "work\\pics\\glyph.BMP [x]",
        "work\\pics\\back.BMP [x]",
        "work\\opis.txt [x]",
        "work\\music\\tlo.MP3 [x]",
        bin + "mpegdll.dll [x]",
        ">>> PLIKI DLA okno.SBL <<<",
        "work\\dane\\okno1.RV3 [x]",
        "work\\dane\\okno2.RV3 [x]",
        "work\\pics\\back.BMP [x]",
        bin + "orvanta [x]",
        "Brak programu kopiującego: KOPIA.EXE!",
        bin + "peldix [x]",
        // What the runtime carries, with the size the runtime adds to the CD.
        ">>> PROGRAM MENU I JEGO BIBLIOTEKI: 0,0 MB <<<",
        "linux/lib/libniesiony.so.1 [x]",
        "linux/licenses/niesiony.copyright [x]",
    }));
}

TEST_F(GenerationTest, MessagesReplaceMissingProgramsAndAMissingMp3Library)
{
    settings.file(GeneratorFile::Menu).clear();
    settings.file(GeneratorFile::Autostart).clear();
    settings.file(GeneratorFile::MpegDll) = drivePath(QStringLiteral("bin/none.dll"));
    settings.file(GeneratorFile::Copier) = drivePath(QStringLiteral("bin/kopia"));
    const QStringList lines =
        texts(listSources(*context.ProjectIni, context.ProjectIni->fileName(), context.DriveRoot, settings));
    EXPECT_TRUE(lines.contains("Brak biblioteki dla odtwarzania MP3: MPEGDLL.DLL!"));
    EXPECT_TRUE(lines.contains("Brak pliku wykonywalnego menu: ORVANTA.EXE!"));
    EXPECT_TRUE(lines.contains("Brak programu autostartu: PELDIX.EXE!"));
    // A configured path to a missing file stays a path, unticked.
    EXPECT_TRUE(lines.contains(drivePath(QStringLiteral("bin/kopia"))));
    ASSERT_TRUE(generate().ok());
    EXPECT_FALSE(files(QStringLiteral("cd")).contains("MENU/none.dll"));
}

TEST_F(GenerationTest, GoldenRunWritesTheExactFilesAndBytes)
{
    const Report report = generate();
    ASSERT_TRUE(report.ok()) << report.errors().join('\n').toStdString();
    EXPECT_EQ(files(QStringLiteral("cd")), QStringList({
        "AUTORUN.INF", "MENU/Dane/gry.RV3", "MENU/Dane/okno1.RV3", "MENU/Dane/okno2.RV3", "MENU/Dane/prog.RV3",
        "MENU/Multimedia/back.BMP", "MENU/Multimedia/glyph.BMP", "MENU/Multimedia/tlo.MP3", "MENU/ORVANTA.INI",
        "MENU/linux/lib/libniesiony.so.1", "MENU/linux/licenses/niesiony.copyright",
        "MENU/mpegdll.dll", "MENU/okno.SBL", "MENU/opis.txt", "MENU/orvanta", "MENU/peldix", "autorun.sh",
    }));
    EXPECT_EQ(readBytes(QStringLiteral("cd/MENU/linux/lib/libniesiony.so.1")), "library");
    EXPECT_EQ(readBytes(QStringLiteral("cd/MENU/ORVANTA.INI")), stored(QStringLiteral(
        "[WINDOW]\nBACKGROUND=MENU\\Multimedia\\back.BMP\n"
        "[NAMES]\n1001=Gry\n1002=Programy\n"
        "[DATA]\n1001=MENU\\Dane\\gry.RV3\n1002=MENU\\Dane\\prog.RV3\n0=MENU\\Dane\\okno1.RV3\n1=MENU\\Dane\\okno2.RV3\n"
        "[GLYPH]\n1001=MENU\\Multimedia\\glyph.BMP\n"
        "[SOUND]\nBACKGROUND=MENU\\Multimedia\\tlo.MP3\nMPEG_DLL=MENU\\\n"
        "[CDROM]\nCD_DESCRIPTION=MENU\\opis.txt\n"
        "[NEXT_WINDOW_INI]\n1=MENU\\okno.SBL\n"
        "[EKRAN]\nMENU=orvanta\nMENU_DIR=MENU\\\n")));
    EXPECT_EQ(readBytes(QStringLiteral("cd/MENU/okno.SBL")), stored(QStringLiteral(
        "[WINDOW]\nBACKGROUND=MENU\\Multimedia\\back.BMP\n"
        "[DATA]\n2001=MENU\\Dane\\okno1.RV3\n2002=MENU\\Dane\\okno2.RV3\n")));
    EXPECT_EQ(readBytes(QStringLiteral("cd/AUTORUN.INF")),
              stored(QStringLiteral("[autorun]\nlabel=DEMO\nOPEN=MENU\\PELDIX.EXE /OPCJE\n")));
    // Linux's autorun starts what AUTORUN.INF starts, by its name on the CD.
    EXPECT_TRUE(report.starterWritten);
    EXPECT_EQ(readBytes(QStringLiteral("cd/autorun.sh")),
              Platform::discStarterScript(QStringLiteral("MENU\\peldix"), {QStringLiteral("/OPCJE")}));
    EXPECT_TRUE(QFileInfo(drivePath(QStringLiteral("cd/autorun.sh"))).isExecutable());
    EXPECT_EQ(readBytes(QStringLiteral("cd/MENU/Multimedia/back.BMP")), readBytes(QStringLiteral("work/pics/back.BMP")));
    EXPECT_TRUE(QFileInfo(drivePath(QStringLiteral("cd/MENU/orvanta"))).isExecutable());
    // The design's own files are as they were.
    EXPECT_FALSE(QFile::exists(drivePath(QStringLiteral("work/ORVANTA.INI"))));

    // Again with MENU ticked: the old targets are replaced, nothing renamed aside.
    AutorunChoice menu;
    menu.menu = true;
    ASSERT_TRUE(generate(menu).ok());
    EXPECT_EQ(readBytes(QStringLiteral("cd/AUTORUN.INF")),
              stored(QStringLiteral("[autorun]\nlabel=DEMO\nOPEN=MENU\\ORVANTA.EXE /OPCJE\n")));
    EXPECT_EQ(readBytes(QStringLiteral("cd/autorun.sh")),
              Platform::discStarterScript(QStringLiteral("MENU\\orvanta"), {QStringLiteral("/OPCJE")}));
    EXPECT_EQ(files(QStringLiteral("cd")).size(), 17);
}

TEST_F(GenerationTest, TheCopyKeepsTheProgressTitlesOfItsThreeGroups)
{
    QStringList titles;
    const Report report = execute(plan(), *context.ProjectIni, settings, {},
                                  [&](const QString &title, int, int, const QString &) {
                                      if (!titles.contains(title))
                                          titles << title;
                                      return true;
                                  });
    ASSERT_TRUE(report.ok());
    EXPECT_EQ(titles, QStringList({DataTitle, MultimediaTitle, MenuTitle, RuntimeTitle}));
}

// The window is repainted at each new title, then a few times a second, not
// after each of thousands of files.
TEST(ProgressPacer, ShowsEachNewTitleThenAFewTimesASecond)
{
    ProgressPacer pacer;
    EXPECT_TRUE(pacer.due(DataTitle));
    EXPECT_FALSE(pacer.due(DataTitle));
    EXPECT_TRUE(pacer.due(MultimediaTitle));
    EXPECT_FALSE(pacer.due(MultimediaTitle));
    QThread::msleep(ProgressPacer::IntervalMs + 5);
    EXPECT_TRUE(pacer.due(MultimediaTitle));
    EXPECT_FALSE(pacer.due(MultimediaTitle));
}

TEST_F(GenerationTest, AFileNamedTwiceIsCopiedOnceAndListedOnce)
{
    // Two categories share one data file, the second under another letter case.
    writeText(QStringLiteral("work/proj.KLV"), QStringLiteral(
        "[DATA]\n1001=work\\dane\\gry.RV3\n1002=WORK\\DANE\\GRY.rv3\n"));
    openProject();
    const Plan p = plan();
    ASSERT_TRUE(p.ok()) << p.refusals.join('\n').toStdString();
    int dataTargets = 0;
    for (const Target &target : p.targets)
        dataTargets += target.route == Route::Data;
    EXPECT_EQ(dataTargets, 1);
    ASSERT_TRUE(generate().ok());
    EXPECT_EQ(files(QStringLiteral("cd/MENU/Dane")), QStringList({"gry.RV3"}));
    Platform::ProfileFile ini(drivePath(QStringLiteral("cd/MENU/ORVANTA.INI")));
    EXPECT_EQ(ini.readString("DATA", "1002", {}), "MENU\\Dane\\gry.RV3");
}

TEST_F(GenerationTest, AbsentKeysStayAbsentAndTextsStayTexts)
{
    writeText(QStringLiteral("work/proj.KLV"), QStringLiteral(
        "[CDROM]\nCD_DESCRIPTION=Płyta z grami\n[WINDOW]\nCOLOR=clRed\n"));
    openProject();
    ASSERT_TRUE(generate().ok());
    EXPECT_EQ(readBytes(QStringLiteral("cd/MENU/ORVANTA.INI")),
              stored(QStringLiteral("[CDROM]\nCD_DESCRIPTION=Płyta z grami\n[WINDOW]\nCOLOR=clRed\n")));
}

TEST_F(GenerationTest, FilesNoFolderTakesAreReportedAndKeepTheirValues)
{
    writeText(QStringLiteral("work/muzyka.RMI"), QStringLiteral("rmi"));
    writeText(QStringLiteral("work/proj.KLV"), QStringLiteral("[SOUND]\nBACKGROUND=work\\muzyka.RMI\n"));
    openProject();
    const auto lines = listSources(*context.ProjectIni, context.ProjectIni->fileName(), context.DriveRoot, settings);
    EXPECT_TRUE(texts(lines).contains("work\\muzyka.RMI " + NotCopiedNote + " [x]"));
    ASSERT_TRUE(generate().ok());
    Platform::ProfileFile ini(drivePath(QStringLiteral("cd/MENU/ORVANTA.INI")));
    EXPECT_EQ(ini.readString("SOUND", "BACKGROUND", {}), "work\\muzyka.RMI");
    EXPECT_FALSE(files(QStringLiteral("cd")).join(' ').contains("muzyka"));
}

TEST_F(GenerationTest, DefaultMaskNamesAreNeverExpanded)
{
    writeText(QStringLiteral("work/film.AVI"), QStringLiteral("avi"));
    writeText(QStringLiteral("work/proj.KLV"), QStringLiteral("[EKRAN]\nAVI=work\\*.AVI\nBMP=*.BMP\n"));
    writeText(QStringLiteral("work/okno.SBL"), QStringLiteral("[WINDOW]\nCOLOR=clRed\n"));
    openProject();
    ASSERT_TRUE(generate().ok());
    EXPECT_TRUE(files(QStringLiteral("cd/MENU/Multimedia")).isEmpty());
}

TEST_F(GenerationTest, StartScreenFilesOfTheProjectGoIntoEveryCopy)
{
    writePicture(QStringLiteral("work/start.BMP"), 2, 2, Qt::green);
    writeText(QStringLiteral("work/proj.KLV"), QStringLiteral(
        "[EKRAN]\nBMP=work\\start.BMP\n[NEXT_WINDOW_INI]\n1=work\\okno.SBL\n"));
    openProject();
    ASSERT_TRUE(generate().ok());
    Platform::ProfileFile window(drivePath(QStringLiteral("cd/MENU/okno.SBL")));
    EXPECT_EQ(window.readString("EKRAN", "BMP", {}), "MENU\\Multimedia\\start.BMP");
    EXPECT_FALSE(window.valueExists("EKRAN", "AVI"));
}

TEST_F(GenerationTest, AutorunNamesTheMenuFolderFromTheCdRoot)
{
    // No AUTORUN.INF at or above the menu folder inside the CD: the drive's is found.
    QFile::remove(drivePath(QStringLiteral("cd/AUTORUN.INF")));
    writeText(QStringLiteral("autorun.inf"), QStringLiteral("[AutoRun]\nICON=old.ico\n"));
    QFile::remove(drivePath(QStringLiteral("AUTORUN.INF")));
    folders = {drivePath(QStringLiteral("PROG")), drivePath(QStringLiteral("PROG/M")), drivePath(QStringLiteral("PROG/D"))};
    AutorunChoice menu;
    menu.menu = true;
    ASSERT_TRUE(generate(menu).ok());
    EXPECT_EQ(readBytes(QStringLiteral("autorun.inf")),
              stored(QStringLiteral("[AutoRun]\nICON=old.ico\nOPEN=PROG\\ORVANTA.EXE /OPCJE\n")));
    Platform::ProfileFile ini(drivePath(QStringLiteral("PROG/ORVANTA.INI")));
    EXPECT_EQ(ini.readString("DATA", "1001", {}), "PROG\\D\\gry.RV3");
}

TEST_F(GenerationTest, CdRootIsTheParentWithoutAnAutorunFile)
{
    QTemporaryDir other;
    EXPECT_EQ(cdRootOf(other.path() + "/MENU/"), other.path() + "/");
    EXPECT_EQ(cdRootOf(drivePath(QStringLiteral("cd/A/B"))), drivePath(QStringLiteral("cd/")));
}

TEST_F(GenerationTest, FolderFieldsGetOneFinalSlash)
{
    EXPECT_EQ(withSlash("/x/CD"), "/x/CD/");
    EXPECT_EQ(withSlash("/x/CD/"), "/x/CD/");
    EXPECT_EQ(withSlash(""), "");
}

TEST_F(GenerationTest, AFileAlreadyInItsTargetPlaceIsNeitherDeletedNorCopied)
{
    folders.data = drivePath(QStringLiteral("work/dane/"));
    folders.menu = drivePath(QStringLiteral("work/cdmenu/"));
    folders.multimedia = drivePath(QStringLiteral("work/cdmenu/Multimedia/"));
    writeText(QStringLiteral("work/AUTORUN.INF"), QStringLiteral("[autorun]\n"));
    const auto before = checksums(QStringLiteral("work/dane"));
    const Report report = generate();
    ASSERT_TRUE(report.ok()) << report.errors().join('\n').toStdString();
    EXPECT_EQ(checksums(QStringLiteral("work/dane")), before);
    Platform::ProfileFile ini(drivePath(QStringLiteral("work/cdmenu/ORVANTA.INI")));
    EXPECT_EQ(ini.readString("DATA", "1001", {}), "dane\\gry.RV3");
}

TEST_F(GenerationTest, AFailedRenameLeavesNoStubAndIsNoSuccess)
{
    // A folder in the way of ORVANTA.INI cannot be replaced.
    QDir().mkpath(drivePath(QStringLiteral("cd/MENU/ORVANTA.INI/x")));
    const Report report = generate();
    EXPECT_TRUE(report.renameFailed);
    EXPECT_FALSE(report.ok());
    EXPECT_TRUE(QFileInfo(drivePath(QStringLiteral("cd/MENU/ORVANTA.INI"))).isDir());
    EXPECT_TRUE(QFile::exists(drivePath(QStringLiteral("cd/MENU/proj.KLV"))));
}

// A file that takes a folder's place after the plan was made.
TEST_F(GenerationTest, FolderFailuresAreReported)
{
    folders = {drivePath(QStringLiteral("cd/plik/MENU/")), drivePath(QStringLiteral("cd/plik/MENU/M/")),
               drivePath(QStringLiteral("cd/plik/MENU/D/"))};
    const Plan p = plan();
    ASSERT_TRUE(p.ok()) << p.refusals.join('\n').toStdString();
    writeText(QStringLiteral("cd/plik"), QStringLiteral("not a folder"));
    const Report report = execute(p, *context.ProjectIni, settings, {});
    ASSERT_FALSE(report.ok());
    EXPECT_TRUE(report.errors().first().contains("Nie można utworzyć folderu")) << report.errors().first().toStdString();
}

TEST_F(GenerationTest, ACopyFailureIsReportedAndTheRestStillDone)
{
    const Plan p = plan();
    ASSERT_TRUE(p.ok());
    QFile::remove(drivePath(QStringLiteral("work/dane/prog.RV3")));
    const Report report = execute(p, *context.ProjectIni, settings, {});
    ASSERT_EQ(report.errors().size(), 1);
    EXPECT_TRUE(report.errors().first().startsWith("Nie skopiowano " + drivePath(QStringLiteral("work/dane/prog.RV3"))));
    EXPECT_TRUE(QFile::exists(drivePath(QStringLiteral("cd/MENU/ORVANTA.INI"))));
}

// A full disk is named as such, not only as a file that could not be written.
TEST_F(GenerationTest, AFullDiskGivesTheSystemsReason)
{
    const Plan p = plan();
    ASSERT_TRUE(p.ok());
    TestSupport::writeFile(drivePath(QStringLiteral("work/dane/prog.RV3")), QByteArray(64 * 1024, 'x'));
    Report report;
    {
        TestSupport::FileSizeLimit fullDisk(16 * 1024);
        report = execute(p, *context.ProjectIni, settings, {});
    }
    ASSERT_FALSE(report.ok());
    const QString reason = Platform::systemErrorText(EFBIG);
    const QString copyError = report.errors().filter(QStringLiteral("Nie skopiowano")).value(0);
    EXPECT_TRUE(copyError.contains(drivePath(QStringLiteral("work/dane/prog.RV3")))) << copyError.toStdString();
    EXPECT_TRUE(copyError.endsWith(QStringLiteral(": ") + reason)) << copyError.toStdString();
}

// A copy that cannot be written over with its new paths is told as any
// write that failed, its path once; no line of the report names one file
// twice.
TEST_F(GenerationTest, EachFailureNamesItsFileOnce)
{
    const Plan p = plan();
    ASSERT_TRUE(p.ok());
    Report report;
    {
        // The copy of okno.SBL fits, the same file with its longer new paths does not.
        TestSupport::FileSizeLimit fullDisk(QFileInfo(drivePath(QStringLiteral("work/okno.SBL"))).size() + 2);
        report = execute(p, *context.ProjectIni, settings, {});
    }
    const QString details = failureDetails(report.failures);
    EXPECT_TRUE(details.contains(
        Platform::writeFailure(drivePath(QStringLiteral("cd/MENU/okno.SBL")), Platform::systemErrorText(EFBIG))))
        << details.toStdString();
    for (const QString &line : details.split(u'\n'))
        EXPECT_LE(line.count(drivePath()), 1) << line.toStdString();
}

// A read-only disc is refused although root, which the tests may run as,
// passes every permission check on it: with each folder that would be
// written and the reason, and nothing on it or among the sources touched.
TEST_F(GenerationTest, AReadOnlyDiscIsRefusedWithItsFoldersAndReason)
{
    const auto disc = discWithAGeneration();
    if (!disc->mounted())
        GTEST_SKIP() << "no right to mount a disc";
    ASSERT_TRUE(disc->makeReadOnly());
    const auto work = checksums(QStringLiteral("work"));
    const auto onDisc = checksums(QStringLiteral("ro"));

    const Plan p = plan();
    const QString reason = Platform::systemErrorText(EROFS);
    QStringList expected;
    for (const char *folder : {"ro/MENU/Dane", "ro/MENU/Multimedia", "ro/MENU", "ro"})
        expected << QStringLiteral("Nie można zapisywać w folderze %1: %2").arg(drivePath(QString::fromLatin1(folder)), reason);
    EXPECT_EQ(p.refusals, expected);
    EXPECT_FALSE(execute(p, *context.ProjectIni, settings, {}).ok());
    EXPECT_EQ(checksums(QStringLiteral("work")), work);
    EXPECT_EQ(checksums(QStringLiteral("ro")), onDisc);
}

// What fails while generating is told once for each reason, with how many
// files or folders it hit and their names, not once a file: a file that
// took the menu's folder after the plan was made, and a disc that became
// read-only under an earlier generation (where the tests may mount one).
TEST_F(GenerationTest, FailuresAreToldOncePerReasonWithTheFilesTheyHit)
{
    folders = menuFoldersIn(QStringLiteral("cd/plik"));
    Plan p = plan();
    ASSERT_TRUE(p.ok()) << p.refusals.join('\n').toStdString();
    writeText(QStringLiteral("cd/plik"), QStringLiteral("not a folder"));
    Report report = execute(p, *context.ProjectIni, settings, {});
    EXPECT_EQ(failureDetails(report.failures),
              QStringLiteral("%1 (nie utworzono 3 folderów):\n%2\n%3\n%4")
                  .arg(Platform::systemErrorText(ENOTDIR), folders.data, folders.multimedia, folders.menu));

    const auto disc = discWithAGeneration();
    if (!disc->mounted())
        GTEST_SKIP() << "no right to mount a disc";
    p = plan();
    ASSERT_TRUE(p.ok()) << p.refusals.join('\n').toStdString();
    ASSERT_TRUE(disc->makeReadOnly());
    report = execute(p, *context.ProjectIni, settings, {});
    QStringList existing;
    for (const Target &target : p.targets) {
        if (target.exists)
            existing << target.path;
    }
    ASSERT_GT(existing.size(), 10);
    EXPECT_EQ(failureDetails(report.failures), QStringLiteral("%1 (nie usunięto %2 plików):\n%3")
                                                   .arg(Platform::systemErrorText(EROFS))
                                                   .arg(existing.size())
                                                   .arg(existing.join(u'\n')));
}

// Every unsafe plan is refused before anything is deleted: the sources and
// an old target stay byte for byte.
class GenerationSafetyTest : public GenerationFixture, public ::testing::WithParamInterface<int>
{
public:
    using GenerationFixture::drivePath;
    using GenerationFixture::writeText;
    using GenerationFixture::context;
};

struct RefusalCase {
    const char *name;
    void (*arrange)(GenerationSafetyTest &, Folders &);
    const char *reason;
};

const RefusalCase refusalCases[] = {
    {"EmptyMenuFolder", [](GenerationSafetyTest &, Folders &f) { f.menu.clear(); }, "Nie podano folderu dla MENU"},
    {"RelativeDataFolder", [](GenerationSafetyTest &, Folders &f) { f.data = "cd/MENU/Dane"; }, "bezwzględną"},
    {"MultimediaOutsideTheCd", [](GenerationSafetyTest &t, Folders &f) { f.multimedia = t.drivePath("elsewhere/"); },
     "poza katalogiem płyty"},
    {"ProjectIsItsOwnTarget",
     [](GenerationSafetyTest &t, Folders &f) {
         f = {t.drivePath("work/"), t.drivePath("work/M/"), t.drivePath("work/D/")};
     },
     "jest źródłem"},
    {"ProjectIsItsOwnTargetUnderAnotherCase",
     [](GenerationSafetyTest &t, Folders &f) {
         f = {t.drivePath("WORK/"), t.drivePath("WORK/M/"), t.drivePath("WORK/D/")};
         QFile::link(t.drivePath("work"), t.drivePath("WORK"));
     },
     "jest źródłem"},
    {"TwoSourcesOneName",
     [](GenerationSafetyTest &t, Folders &) {
         t.writeText("work/inne/GRY.rv3", "inne");
         t.writeText("work/okno.SBL", "[DATA]\n1=work\\inne\\GRY.rv3\n");
     },
     "Dwa różne pliki o tej samej nazwie"},
    {"TargetIsAnotherSource",
     [](GenerationSafetyTest &t, Folders &) {
         QFile::remove(t.drivePath("cd/MENU/Dane/gry.RV3"));
         QFile::link(t.drivePath("work/dane/prog.RV3"), t.drivePath("cd/MENU/Dane/gry.RV3"));
     },
     "jest plikiem źródłowym"},
    {"RuntimeFileIsASource",
     [](GenerationSafetyTest &t, Folders &) {
         QFile::link(t.drivePath("work/okno.SBL"), t.drivePath("cd/MENU/orvanta.ini"));
     },
     "jest plikiem źródłowym"},
    {"MenuFolderOutsideTheCdFolder",
     [](GenerationSafetyTest &t, Folders &f) {
         QDir().mkpath(t.drivePath("gdzie/indziej"));
         t.context.DriveRoot = t.drivePath("work/");
         t.writeText("work/AUTORUN.INF", "[AUTORUN]\n");
         f = {t.drivePath("gdzie/indziej/MENU/"), t.drivePath("gdzie/indziej/MENU/M/"), t.drivePath("gdzie/indziej/MENU/D/")};
     },
     "leży poza katalogiem płyty"},
    {"TargetIsAFolder",
     [](GenerationSafetyTest &t, Folders &) { QDir().mkpath(t.drivePath("cd/MENU/Dane/prog.RV3")); },
     "nie jest zwykłym plikiem"},
    {"MenuFolderUnderAFile",
     [](GenerationSafetyTest &t, Folders &f) {
         t.writeText("cd/plik", "not a folder");
         f.menu = t.drivePath("cd/plik/MENU/");
     },
     "cd/plik: Część ścieżki nie jest katalogiem"},
    // The old target in Dane would be deleted before the folder failed.
    {"MultimediaFolderIsALinkToNothing",
     [](GenerationSafetyTest &t, Folders &) {
         QFile::link(t.drivePath("cd/nigdzie"), t.drivePath("cd/MENU/Multimedia"));
     },
     "cd/MENU/Multimedia: to dowiązanie symboliczne, które prowadzi donikąd"},
    {"MenuFolderBelowALinkToNothing",
     [](GenerationSafetyTest &t, Folders &f) {
         QFile::link(t.drivePath("cd/nigdzie"), t.drivePath("cd/stare"));
         f.menu = t.drivePath("cd/stare/MENU/");
     },
     "cd/stare: to dowiązanie symboliczne, które prowadzi donikąd"},
    {"MultimediaFolderNameTheSystemRefuses",
     [](GenerationSafetyTest &t, Folders &f) { f.multimedia = t.drivePath("cd/MENU/" + QString(300, u'M') + "/"); },
     "Nie można utworzyć folderu"},
};

TEST_P(GenerationSafetyTest, IsRefusedBeforeAnythingChanges)
{
    const RefusalCase &c = refusalCases[GetParam()];
    writeText(QStringLiteral("cd/MENU/Dane/gry.RV3"), QStringLiteral("old target"));
    c.arrange(*this, folders);
    const auto work = checksums(QStringLiteral("work"));
    const auto cd = checksums(QStringLiteral("cd"));
    const Plan p = plan();
    ASSERT_FALSE(p.ok());
    EXPECT_TRUE(p.refusals.join('\n').contains(QString::fromUtf8(c.reason))) << p.refusals.join('\n').toStdString();
    const Report report = execute(p, *context.ProjectIni, settings, {});
    EXPECT_FALSE(report.ok());
    EXPECT_EQ(checksums(QStringLiteral("work")), work);
    EXPECT_EQ(checksums(QStringLiteral("cd")), cd);
    EXPECT_EQ(readBytes(QStringLiteral("cd/MENU/Dane/gry.RV3")).isEmpty(), false);
}

INSTANTIATE_TEST_SUITE_P(Mends, GenerationSafetyTest, ::testing::Range(0, int(std::size(refusalCases))),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(refusalCases[info.param].name);
                         });

// AUTORUN.INF starts the autostart program only when the CD holds it.
TEST_F(GenerationTest, AutorunStartsTheAutostartProgramOnlyWhenItIsCopied)
{
    ASSERT_TRUE(generate().ok());
    EXPECT_EQ(Platform::ProfileFile(drivePath(QStringLiteral("cd/AUTORUN.INF"))).readString("AUTORUN", "OPEN", {}),
              "MENU\\PELDIX.EXE /OPCJE");

    QFile::remove(drivePath(QStringLiteral("bin/peldix")));
    const Report report = generate();
    ASSERT_TRUE(report.ok()) << report.errors().join('\n').toStdString();
    EXPECT_FALSE(report.autostartWritten);
    const Platform::ProfileFile autorun(drivePath(QStringLiteral("cd/AUTORUN.INF")));
    EXPECT_EQ(autorun.readString("AUTORUN", "OPEN", {}), "MENU\\ORVANTA.EXE /OPCJE");
    EXPECT_EQ(autorun.readString("autorun", "label", {}), "DEMO");
}

// A data file whose paths were stored from "/" before the CD folder existed
// is copied with them stored from the CD folder, so the runtime finds them;
// the source stays as it was.
TEST_F(GenerationTest, DataFilesStoredFromTheTopAreCopiedWithPathsFromTheCdFolder)
{
    writeText(QStringLiteral("cd/PROG/gra.sh"), QStringLiteral("gra"));
    const QString fromTop = Platform::toStoredPath(QStringLiteral("/"), drivePath(QStringLiteral("cd/PROG/gra.sh")));
    const QString text = QStringLiteral("TITLE=Gry\nDESC=\n\n[Gra]\nSETUP=%1\n").arg(fromTop);
    writeText(QStringLiteral("work/dane/gry.RV3"), text);
    const Plan p = plan();
    EXPECT_TRUE(p.dataFiles.warnings.empty()) << p.dataFiles.warnings.front().text().toStdString();
    ASSERT_TRUE(execute(p, *context.ProjectIni, settings, {}).ok());
    const DataFile::ReadResult copy = DataFile::read(drivePath(QStringLiteral("cd/MENU/Dane/gry.RV3")));
    ASSERT_TRUE(copy.ok());
    EXPECT_EQ(copy.category.programs.value(0).setup, "PROG\\gra.sh");
    EXPECT_EQ(readBytes(QStringLiteral("work/dane/gry.RV3")), stored(text));
}

// A picture that is a FIFO (or any other file that is no regular file) is
// listed with its reason, never opened, and the report says it was not
// copied instead of passing it over.
TEST_F(GenerationTest, ASourceThatIsNoRegularFileIsReportedAsNotCopied)
{
    const QString glyph = drivePath(QStringLiteral("work/pics/glyph.BMP"));
    ASSERT_TRUE(QFile::remove(glyph));
    ASSERT_EQ(::mkfifo(QFile::encodeName(glyph).constData(), 0600), 0);
    openProject();
    const auto lines = listSources(*context.ProjectIni, context.ProjectIni->fileName(), context.DriveRoot, settings);
    EXPECT_TRUE(texts(lines).join(u'|').contains(QStringLiteral("glyph.BMP ") + NotRegularNote));

    const Report report = execute(plan(), *context.ProjectIni, settings, {});
    EXPECT_FALSE(report.ok());
    EXPECT_TRUE(report.errors().contains(QStringLiteral("Nie skopiowano %1: to nie jest zwykły plik").arg(glyph)))
        << report.errors().join(u'\n').toStdString();
    EXPECT_TRUE(QFile::exists(drivePath(QStringLiteral("cd/MENU/ORVANTA.INI"))));
    EXPECT_FALSE(files(QStringLiteral("cd")).join(' ').contains("glyph"));
}

// Many data files are read several at a time; what they name off the CD is
// told in the order the source list names them, and each one stored from
// "/" is known by its own file.
TEST_F(GenerationTest, ManyDataFilesAreCheckedInTheOrderOfTheList)
{
    writeText(QStringLiteral("cd/PROG/gra.sh"), QStringLiteral("gra"));
    const QString fromTop = Platform::toStoredPath(QStringLiteral("/"), drivePath(QStringLiteral("cd/PROG/gra.sh")));
    std::vector<SourceLine> sources;
    QStringList expectedWarnings;
    for (int i = 0; i < 70; ++i) {
        const QString name = QStringLiteral("dane%1.RV3").arg(i);
        const bool rebased = i % 9 == 0;
        const QString setup = rebased ? fromTop : QStringLiteral("PROG\\brak%1.sh").arg(i);
        writeText(QStringLiteral("work/dane/") + name, QStringLiteral("TITLE=T\nDESC=\n\n[Program %1]\nSETUP=%2\n").arg(i).arg(setup));
        SourceLine line;
        line.path = drivePath(QStringLiteral("work/dane/") + name);
        line.exists = true;
        line.route = Route::Data;
        line.id = *Platform::fileIdentity(line.path);
        sources.push_back(line);
        sources.push_back(line); // a file named twice is checked once
        if (!rebased)
            expectedWarnings << QStringLiteral("Uwaga! %1, program \"Program %2\": SETUP=%3 - brak pliku").arg(name).arg(i).arg(setup);
    }
    const DataFileCheck check = checkDataFiles(sources, drivePath(QStringLiteral("cd/")));
    QStringList warnings;
    for (const DataFileWarning &warning : check.warnings)
        warnings << warning.text();
    EXPECT_EQ(warnings, expectedWarnings);
    EXPECT_EQ(check.programs, expectedWarnings.size());
    std::set<FileIdentity> fromTopFiles;
    for (int i = 0; i < 70; i += 9)
        fromTopFiles.insert(sources[size_t(2 * i)].id);
    EXPECT_EQ(check.storedFromTop, fromTopFiles);
}

// A probe file that a killed run left in the CD folder is gone after the
// next run.
TEST_F(GenerationTest, AProbeFileLeftByAKilledRunIsRemovedByTheNextRun)
{
    writeText(QStringLiteral("cd/.kalvora-probe-k1lLed"), {});
    ASSERT_TRUE(generate().ok());
    EXPECT_FALSE(files(QStringLiteral("cd")).join(u' ').contains(QStringLiteral(".kalvora-probe")));
}

// A data file saved after the plan read it (in the data editor, while the
// question before generating is open) is copied as saved, with its paths
// stored from "/" rebased on the CD folder: the programs the plan saw never
// come back over it.
TEST_F(GenerationTest, ADataFileSavedAfterThePlanIsCopiedAsSaved)
{
    writeText(QStringLiteral("cd/PROG/gra.sh"), QStringLiteral("gra"));
    writeText(QStringLiteral("cd/PROG/nowa.sh"), QStringLiteral("nowa"));
    const auto fromTop = [this](const QString &file) {
        return Platform::toStoredPath(QStringLiteral("/"), drivePath(QStringLiteral("cd/PROG/") + file));
    };
    const QString game = QStringLiteral("TITLE=Gry\nDESC=\n\n[Gra]\nSETUP=%1\n");
    const QString added = QStringLiteral("[Nowa]\nSETUP=%1\n").arg(fromTop(QStringLiteral("nowa.sh")));
    const struct {
        const char *name;
        QString planned;
    } cases[] = {
        {"stored from the top when planned", game.arg(fromTop(QStringLiteral("gra.sh")))},
        {"stored from the CD folder when planned", game.arg(QStringLiteral("PROG\\gra.sh"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeText(QStringLiteral("work/dane/gry.RV3"), c.planned);
        const Plan p = plan();
        ASSERT_TRUE(p.ok()) << p.refusals.join('\n').toStdString();
        writeText(QStringLiteral("work/dane/gry.RV3"), c.planned + added);
        const Report report = execute(p, *context.ProjectIni, settings, {});
        ASSERT_TRUE(report.ok()) << report.errors().join('\n').toStdString();
        const DataFile::ReadResult copy = DataFile::read(drivePath(QStringLiteral("cd/MENU/Dane/gry.RV3")));
        ASSERT_TRUE(copy.ok());
        ASSERT_EQ(copy.category.programs.size(), 2);
        EXPECT_EQ(copy.category.programs[0].setup, "PROG\\gra.sh");
        EXPECT_EQ(copy.category.programs[1].setup, "PROG\\nowa.sh");
        EXPECT_EQ(readBytes(QStringLiteral("work/dane/gry.RV3")), stored(c.planned + added));
    }
}

// A source that is no regular file is told in one wording with its path
// once, whether the plan found it so or the copy did (it became one after
// the plan was made).
TEST_F(GenerationTest, ASourceThatIsNoRegularFileIsToldInOneWording)
{
    const QString glyph = drivePath(QStringLiteral("work/pics/glyph.BMP"));
    const QString back = drivePath(QStringLiteral("work/pics/back.BMP"));
    ASSERT_TRUE(QFile::remove(glyph));
    ASSERT_EQ(::mkfifo(QFile::encodeName(glyph).constData(), 0600), 0);
    const Plan p = plan();
    ASSERT_TRUE(p.ok()) << p.refusals.join('\n').toStdString();
    ASSERT_TRUE(QFile::remove(back));
    ASSERT_EQ(::mkfifo(QFile::encodeName(back).constData(), 0600), 0);
    const Report report = execute(p, *context.ProjectIni, settings, {});
    EXPECT_EQ(failureDetails(report.failures),
              QStringLiteral("To nie jest zwykły plik (nie skopiowano 2 plików):\n%1\n%2").arg(back, glyph));
}

// A project on a stick: the CD folder "stick/" with its AUTORUN.INF, the
// project in "stick/demo/", the menu folder "stick/MENU/".
class StickGenerationTest : public GenerationFixture
{
protected:
    void fillStick()
    {
        writeText(QStringLiteral("stick/AUTORUN.INF"), QStringLiteral("[autorun]\n"));
        writeText(QStringLiteral("stick/demo/proj.KLV"),
                  QStringLiteral("[WINDOW]\nBACKGROUND=demo\\back.BMP\n[DATA]\n1001=demo\\gry.RV3\n"));
        writeText(QStringLiteral("stick/demo/gry.RV3"), QStringLiteral("TITLE=Gry\nDESC=\n"));
        writePicture(QStringLiteral("stick/demo/back.BMP"), 4, 4, Qt::red);
        context.DriveRoot = drivePath(QStringLiteral("stick/"));
        openProject(QStringLiteral("stick/demo/proj.KLV"));
        folders = menuFoldersIn(QStringLiteral("stick"));
    }

    QString gone() const { return QStringLiteral("Katalogu płyty %1 już nie ma").arg(drivePath(QStringLiteral("stick/"))); }
};

// A CD folder that is gone, or emptied as a stick pulled out leaves its
// mount point, takes nothing: a plan made after is refused, and a run
// whose plan was made before (the stick pulled while the question was
// open) stops before writing; both say that the CD folder is gone. The CD
// folder is never made again.
TEST_F(StickGenerationTest, NothingIsWrittenWhereTheCdFolderWas)
{
    const struct {
        const char *name;
        void (*pull)(const QString &stick);
    } pulls[] = {
        {"emptied",
         [](const QString &stick) {
             QDir(stick).removeRecursively();
             QDir().mkpath(stick);
         }},
        {"removed", [](const QString &stick) { QDir(stick).removeRecursively(); }},
        {"without its AUTORUN.INF", [](const QString &stick) { QFile::remove(stick + QStringLiteral("/AUTORUN.INF")); }},
        {"without the project", [](const QString &stick) { QFile::remove(stick + QStringLiteral("/demo/proj.KLV")); }},
    };
    const QString stick = drivePath(QStringLiteral("stick"));
    for (const auto &pull : pulls) {
        for (const bool plannedBefore : {false, true}) {
            SCOPED_TRACE(std::string(pull.name) + (plannedBefore ? ", planned before" : ", planned after"));
            QDir(stick).removeRecursively();
            fillStick();
            Plan p;
            if (plannedBefore) {
                p = plan();
                ASSERT_TRUE(p.ok()) << p.refusals.join('\n').toStdString();
            }
            pull.pull(stick);
            const bool there = QFileInfo::exists(stick);
            const auto left = checksums(QStringLiteral("stick"));
            if (!plannedBefore) {
                p = plan();
                ASSERT_EQ(p.refusals.size(), 1);
                EXPECT_TRUE(p.refusals[0].startsWith(gone())) << p.refusals[0].toStdString();
            }
            const Report report = execute(p, *context.ProjectIni, settings, {});
            EXPECT_TRUE(failureDetails(report.failures).startsWith(gone()))
                << failureDetails(report.failures).toStdString();
            EXPECT_EQ(QFileInfo::exists(stick), there);
            EXPECT_EQ(checksums(QStringLiteral("stick")), left);
            EXPECT_EQ(QDir(stick).entryList(QDir::Dirs | QDir::NoDotAndDotDot).contains(QStringLiteral("MENU")), false);
        }
    }
}

// A stick plugged in again at the same place is the CD folder again,
// whatever device number it now has; pulled out, its empty mount point
// takes nothing (where the tests may mount one).
TEST_F(StickGenerationTest, AStickPluggedInAgainIsTheCdFolderAgain)
{
    const QString stick = drivePath(QStringLiteral("stick"));
    auto mount = std::make_unique<TestMount>(stick);
    if (!mount->mounted())
        GTEST_SKIP() << "no right to mount a stick";
    fillStick();
    const Plan p = plan();
    ASSERT_TRUE(p.ok()) << p.refusals.join('\n').toStdString();
    const quint64 device = Platform::fileIdentity(stick)->device;

    // A file still open on the pulled stick keeps its device number taken.
    const int held = ::open(QFile::encodeName(stick).constData(), O_RDONLY | O_DIRECTORY);
    mount.reset();
    EXPECT_TRUE(failureDetails(execute(p, *context.ProjectIni, settings, {}).failures).startsWith(gone()));
    EXPECT_TRUE(QDir(stick).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    mount = std::make_unique<TestMount>(stick);
    ::close(held);
    ASSERT_TRUE(mount->mounted());
    fillStick();
    ASSERT_NE(Platform::fileIdentity(stick)->device, device);
    const Report report = execute(p, *context.ProjectIni, settings, {});
    EXPECT_TRUE(report.ok()) << report.errors().join('\n').toStdString();
    EXPECT_TRUE(QFile::exists(stick + QStringLiteral("/MENU/ORVANTA.INI")));
    EXPECT_TRUE(QFile::exists(stick + QStringLiteral("/MENU/Dane/gry.RV3")));
}
