// The runtime as generation puts it on a CD, with what it carries: the
// built runtime and plug-ins, generated into a CD folder and looked at as
// the program loader of a machine without Qt would look at them.
// GIO names a struct member "signals", Qt's keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include "generationfixture.h"

#include <paths.h>

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QVersionNumber>

using namespace Generation;

namespace {

// What the loader reads of an ELF file.
struct ElfFile {
    QString path;
    QStringList needed;
    QStringList rpath, runpath; // as written, $ORIGIN unexpanded
    QStringList glibcVersions;  // the C library's versions it needs
    bool debugInfo = false;
};

QString readelf(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("readelf"), arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool isElf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == "\x7f" "ELF";
}

ElfFile readElfFile(const QString &path)
{
    ElfFile elf{path, {}, {}, {}, {}, false};
    static const QRegularExpression entry(QStringLiteral(R"(\((NEEDED|RPATH|RUNPATH)\)\s+\S+ \S+: \[(.*)\])"));
    for (const QString &line : readelf({QStringLiteral("-dW"), path}).split(u'\n')) {
        const QRegularExpressionMatch match = entry.match(line);
        if (!match.hasMatch())
            continue;
        if (match.captured(1) == QLatin1String("NEEDED"))
            elf.needed << match.captured(2);
        else
            (match.captured(1) == QLatin1String("RPATH") ? elf.rpath : elf.runpath)
                << match.captured(2).split(u':', Qt::SkipEmptyParts);
    }
    static const QRegularExpression glibc(QStringLiteral(R"(Name: GLIBC_(\d+\.\d+(\.\d+)?))"));
    for (auto it = glibc.globalMatch(readelf({QStringLiteral("-VW"), path})); it.hasNext();)
        elf.glibcVersions << it.next().captured(1);
    elf.debugInfo = readelf({QStringLiteral("-SW"), path}).contains(QLatin1String(".debug_"));
    return elf;
}

// The libraries the machine gives, as patterns of file names.
QList<QRegularExpression> systemLibraries()
{
    QList<QRegularExpression> patterns;
    const QString text = QString::fromUtf8(TestSupport::readFile(QStringLiteral(KALVORA_SOURCE_DIR "/cmake/system-libraries.txt")));
    for (const QString &line : text.split(u'\n')) {
        const QString pattern = line.section(u'#', 0, 0).trimmed();
        if (!pattern.isEmpty())
            patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern));
    }
    return patterns;
}

bool isSystemLibrary(const QList<QRegularExpression> &patterns, const QString &name)
{
    return std::any_of(patterns.begin(), patterns.end(), [&](const auto &p) { return p.match(name).hasMatch(); });
}

QString expandOrigin(const QString &entry, const QString &file)
{
    QString expanded = entry;
    expanded.replace(QLatin1String("${ORIGIN}"), QFileInfo(file).absolutePath());
    expanded.replace(QLatin1String("$ORIGIN"), QFileInfo(file).absolutePath());
    return QDir::cleanPath(expanded);
}

// The folders the loader searches for what file needs: its RUNPATH alone,
// else its RPATH and the runtime's (the program loaded everything on the CD).
QStringList searchedFolders(const ElfFile &file, const ElfFile &runtime)
{
    QStringList folders;
    if (!file.runpath.isEmpty()) {
        for (const QString &entry : file.runpath)
            folders << expandOrigin(entry, file.path);
        return folders;
    }
    for (const QString &entry : file.rpath)
        folders << expandOrigin(entry, file.path);
    for (const QString &entry : runtime.rpath)
        folders << expandOrigin(entry, runtime.path);
    return folders;
}

} // namespace

class CdRuntimeTest : public GenerationFixture
{
protected:
    void SetUp() override
    {
        GenerationFixture::SetUp();
        const QString bin = QFileInfo(QStringLiteral(ORVANTA_PROGRAM)).absolutePath() + u'/';
        settings.file(GeneratorFile::Menu) = QStringLiteral(ORVANTA_PROGRAM);
        for (auto [key, name] : {std::pair{GeneratorFile::MpegDll, "mpegdll.dll"}, {GeneratorFile::Unzip, "unzdll.dll"},
                                 {GeneratorFile::Unrar, "unrar.dll"}})
            settings.file(key) = bin + QString::fromLatin1(name);
        settings.file(GeneratorFile::Autostart).clear();
        m_plan = plan();
        ASSERT_TRUE(m_plan.ok()) << m_plan.refusals.join(u'\n').toStdString();
        m_report = execute(m_plan, *context.ProjectIni, settings, {});
        ASSERT_TRUE(m_report.ok()) << m_report.errors().join(u'\n').toStdString();
        m_menu = drivePath(QStringLiteral("cd/MENU/"));
    }

    // Every ELF file generation copied into the menu folder.
    std::vector<ElfFile> copiedElfFiles() const
    {
        std::vector<ElfFile> files;
        QDirIterator walk(m_menu, QDir::Files, QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            if (const QString path = walk.next(); isElf(path))
                files.push_back(readElfFile(path));
        }
        return files;
    }

    Plan m_plan;
    Report m_report;
    QString m_menu;
};

// Every library a copied file needs is on the CD, where the loader looks
// for it, or one of those the machine gives; and no file looks anywhere
// but on the CD. The libraries loaded by name are there too.
TEST_F(CdRuntimeTest, EveryLibraryTheCopiedFilesNeedIsOnTheCdOrGivenByTheMachine)
{
    const auto system = systemLibraries();
    const ElfFile runtime = readElfFile(m_menu + QStringLiteral("orvanta"));
    const std::vector<ElfFile> files = copiedElfFiles();
    ASSERT_GT(files.size(), 50u);
    const QString cd = QDir::cleanPath(m_plan.cdRoot);
    for (const ElfFile &file : files) {
        for (const QString &entry : file.rpath + file.runpath) {
            EXPECT_TRUE(entry.startsWith(QLatin1String("$ORIGIN")) && Platform::liesInside(cd, expandOrigin(entry, file.path)))
                << file.path.toStdString() << " looks in " << entry.toStdString();
        }
        const QStringList folders = searchedFolders(file, runtime);
        for (const QString &name : file.needed) {
            if (isSystemLibrary(system, name))
                continue;
            const bool found = std::any_of(folders.begin(), folders.end(), [&](const QString &folder) {
                return Platform::liesInside(cd, folder) && QFileInfo(QDir(folder).filePath(name)).isFile();
            });
            EXPECT_TRUE(found) << file.path.toStdString() << " needs " << name.toStdString() << ", not on the CD";
        }
    }
    EXPECT_EQ(runtime.rpath, QStringList({QStringLiteral("$ORIGIN/linux/lib")}));
    EXPECT_TRUE(QFileInfo(m_menu + QStringLiteral("linux/lib/" KALVORA_FLUIDSYNTH_LIBRARY)).isFile());
    EXPECT_TRUE(QDir(m_menu + QStringLiteral("linux/plugins/platforms")).entryList(QDir::Files).contains(QStringLiteral("libqxcb.so")));
}

// Nothing on the CD carries debug information, the runtime and all it
// carries stay within their bound, and generation tells their size.
TEST_F(CdRuntimeTest, TheCopiedRuntimeCarriesNoDebugInformationAndStaysWithinItsSize)
{
    for (const ElfFile &file : copiedElfFiles())
        EXPECT_FALSE(file.debugInfo) << file.path.toStdString();
    qint64 copied = QFileInfo(m_menu + QStringLiteral("orvanta")).size();
    QDirIterator walk(m_menu + QStringLiteral("linux"), QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext())
        copied += QFileInfo(walk.next()).size();
    EXPECT_EQ(m_plan.runtimeBytes(), copied);
#if !defined(__SANITIZE_ADDRESS__)
    // The bound is the released runtime's; a sanitized one carries its sanitizers.
    constexpr qint64 Bound = 80'000'000;
    EXPECT_LE(copied, Bound) << "the runtime with what it carries takes " << sizeText(copied).toStdString();
#endif
    // The licence texts travel with what they cover.
    EXPECT_GT(QDir(m_menu + QStringLiteral("linux/licenses")).entryList(QDir::Files).size(), 20);
}

// README names the oldest C library the CD needs: the newest version any
// copied file asks of it.
TEST_F(CdRuntimeTest, TheReadmeNamesTheCLibraryTheCopiedFilesNeed)
{
    QVersionNumber newest;
    for (const ElfFile &file : copiedElfFiles()) {
        for (const QString &version : file.glibcVersions)
            newest = std::max(newest, QVersionNumber::fromString(version));
    }
    const QString readme = QString::fromUtf8(TestSupport::readFile(QStringLiteral(KALVORA_SOURCE_DIR "/README.md")));
    const QRegularExpressionMatch stated = QRegularExpression(QStringLiteral(R"(glibc (\d+\.\d+) or later)")).match(readme);
    ASSERT_TRUE(stated.hasMatch()) << "README does not say which C library the CD needs";
    EXPECT_EQ(QVersionNumber::fromString(stated.captured(1)), newest) << "the copied files need glibc " << newest.toString().toStdString();
}

// A Linux desktop takes the generated CD folder for software of its own, as
// well as Windows software, and offers to start it.
TEST_F(CdRuntimeTest, TheDesktopTakesTheCdForLinuxAndWindowsSoftware)
{
    ASSERT_TRUE(m_report.starterWritten);
    GFile *root = g_file_new_for_path(QFile::encodeName(m_plan.cdRoot).constData());
    gchar **types = g_content_type_guess_for_tree(root);
    QStringList found;
    for (gchar **type = types; type && *type; ++type)
        found << QString::fromUtf8(*type);
    g_strfreev(types);
    g_object_unref(root);
    EXPECT_TRUE(found.contains(QStringLiteral("x-content/unix-software"))) << found.join(u' ').toStdString();
    EXPECT_TRUE(found.contains(QStringLiteral("x-content/win32-software"))) << found.join(u' ').toStdString();
}
