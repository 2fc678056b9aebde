/*
 * Builds a test fixture on DesignerFixture that lays out a sample project on a drive, along with
 * its data, pictures, music and runtime programs, then points the generator settings at those
 * programs. Tests call generate(), which lists the project's sources, turns them into a plan
 * against the current folders, and executes that plan. The folders field is shared state: SetUp
 * aims it at "cd", and discWithAGeneration moves it to "ro", so later runs write there. checksums
 * and files take a snapshot of a folder so a test can compare it before and after a run.
 */
#pragma once

#include "designerfixture.h"

#include <generation/generationengine.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QMap>

#include <testsupport.h>

using TestSupport::TestMount;

// A drive with a project in a working layout, the programs that
// Dodorurav.cfg names (the runtime with a library and a licence text it
// carries), and an empty CD folder "cd/" with its own AUTORUN.INF.
class GenerationFixture : public DesignerFixture
{
protected:
    void SetUp() override
    {
        // The base setup runs first, and the files below are written through its drive helpers.
        DesignerFixture::SetUp();
        // The project names its files by backslash paths from the drive root, and it links one
        // further window file, okno.SBL, which has data entries of its own.
        writeText(QStringLiteral("work/proj.KLV"), QStringLiteral(
            "[WINDOW]\nBACKGROUND=work\\pics\\back.BMP\n"
            "[NAMES]\n1001=Gry\n1002=Programy\n"
            "[DATA]\n1001=work\\dane\\gry.RV3\n1002=work\\dane\\prog.RV3\n"
            "[GLYPH]\n1001=work\\pics\\glyph.BMP\n"
            "[SOUND]\nBACKGROUND=work\\music\\tlo.MP3\n"
            "[CDROM]\nCD_DESCRIPTION=work\\opis.txt\n"
            "[NEXT_WINDOW_INI]\n1=work\\okno.SBL\n"));
        writeText(QStringLiteral("work/okno.SBL"), QStringLiteral(
            "[WINDOW]\nBACKGROUND=work\\pics\\back.BMP\n"
            "[DATA]\n2001=work\\dane\\okno1.RV3\n2002=work\\dane\\okno2.RV3\n"));
        // Each data file holds its own path as its content, so every file differs and checksums
        // tell them apart.
        for (const char *name : {"work/dane/gry.RV3", "work/dane/prog.RV3", "work/dane/okno1.RV3",
                                 "work/dane/okno2.RV3", "work/music/tlo.MP3", "work/opis.txt"})
            writeText(QString::fromLatin1(name), QString::fromLatin1(name));
        writePicture(QStringLiteral("work/pics/back.BMP"), 4, 4, Qt::red);
        writePicture(QStringLiteral("work/pics/glyph.BMP"), 4, 4, Qt::blue);
        writeText(QStringLiteral("bin/orvanta"), QStringLiteral("runtime"));
        // Only the runtime gets execute permission for its owner and for others.
        QFile::setPermissions(drivePath(QStringLiteral("bin/orvanta")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        writeText(QStringLiteral("bin/linux/lib/libniesiony.so.1"), QStringLiteral("library"));
        writeText(QStringLiteral("bin/linux/licenses/niesiony.copyright"), QStringLiteral("licence"));
        writeText(QStringLiteral("bin/mpegdll.dll"), QStringLiteral("mp3"));
        writeText(QStringLiteral("bin/peldix"), QStringLiteral("autostart"));
        writeText(QStringLiteral("cd/AUTORUN.INF"), QStringLiteral("[autorun]\nlabel=DEMO\n"));
        settings.file(GeneratorFile::Menu) = drivePath(QStringLiteral("bin/orvanta"));
        settings.file(GeneratorFile::MpegDll) = drivePath(QStringLiteral("bin/mpegdll.dll"));
        settings.file(GeneratorFile::Autostart) = drivePath(QStringLiteral("bin/peldix"));
        settings.file(GeneratorFile::MenuFolder) = drivePath(QStringLiteral("cd/MENU"));
        // Built from the same "cd" folder as the MenuFolder setting above.
        folders = menuFoldersIn(QStringLiteral("cd"));
        openProject();
    }

    // The menu folder in a folder of the drive, with Multimedia and Dane below it.
    Generation::Folders menuFoldersIn(const QString &folder) const
    {
        const QString menu = drivePath(folder + QStringLiteral("/MENU/"));
        // Each path ends in a slash, so "cd" gives ".../cd/MENU/", ".../cd/MENU/Multimedia/" and
        // ".../cd/MENU/Dane/".
        return {menu, menu + QStringLiteral("Multimedia/"), menu + QStringLiteral("Dane/")};
    }

    void openProject(const QString &name = QStringLiteral("work/proj.KLV"))
    {
        // Replaces any project opened before; plan() and generate() dereference it, so this must
        // have run, as SetUp ensures.
        context.ProjectIni = std::make_unique<Platform::ProfileFile>(drivePath(name));
    }

    Generation::Plan plan() const
    {
        // The plan is rebuilt on every call, so changes to the project, settings or folders show
        // up in the next run.
        const auto sources = Generation::listSources(*context.ProjectIni, context.ProjectIni->fileName(),
                                                     context.DriveRoot, settings);
        return Generation::makePlan(sources, folders, context.DriveRoot, context.ProjectIni->fileName());
    }

    Generation::Report generate(Generation::AutorunChoice autorun = {})
    {
        return Generation::execute(plan(), *context.ProjectIni, settings, autorun);
    }

    // A disc at "ro" that holds an earlier generation, still writable, with
    // the menu folders on it; not mounted where the tests may not mount one.
    std::unique_ptr<TestMount> discWithAGeneration()
    {
        auto disc = std::make_unique<TestMount>(drivePath(QStringLiteral("ro")));
        // If the mount fails, nothing is written, folders stays on "cd", and the unmounted object
        // is still returned.
        if (disc->mounted()) {
            writeText(QStringLiteral("ro/AUTORUN.INF"), QStringLiteral("[autorun]\n"));
            // folders still points at "ro" after this returns, so later generate() calls target
            // the disc.
            folders = menuFoldersIn(QStringLiteral("ro"));
            const Generation::Report report = generate();
            EXPECT_TRUE(report.ok()) << report.errors().join('\n').toStdString();
        }
        return disc;
    }

    // Every file below a folder of the drive (relative names) with its checksum.
    QMap<QString, QByteArray> checksums(const QString &folder) const
    {
        QMap<QString, QByteArray> sums;
        const QString root = drivePath(folder);
        // Hidden and system files are included so that none escapes a comparison.
        QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Keys are relative to the folder, so a file at "<folder>/MENU/x" is stored as
            // "MENU/x".
            sums.insert(QDir(root).relativeFilePath(path),
                        QCryptographicHash::hash(TestSupport::readFile(path), QCryptographicHash::Sha256));
        }
        return sums;
    }

    // The names come back sorted, because QMap keeps its keys in order.
    QStringList files(const QString &folder) const { return checksums(folder).keys(); }

    GeneratorConfig settings;
    Generation::Folders folders;
};
