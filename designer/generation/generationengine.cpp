#include "generationengine.h"

#include "generationmessages.h"
#include "project/cdfolder.h"

#include <datafile/datafile.h>
#include <fileidentity.h>
#include <carriedfiles.h>
#include <discstarter.h>
#include <fileopengine.h>
#include <folderwrites.h>
#include <paths.h>
#include <profilefile.h>
#include <safefile.h>
#include <systemerror.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

namespace Generation {

namespace {

const QString Autorun = QStringLiteral("AUTORUN.INF");
const QString RuntimeIni = QStringLiteral("ORVANTA.INI");

std::optional<FileIdentity> fileId(const QString &path)
{
    return Platform::fileIdentity(path);
}

// One look at a file named as a source: whether it is a regular file (after
// links), and which.
void lookAtSource(SourceLine &line)
{
    const Platform::PathLook look = Platform::lookAt(line.path);
    line.exists = look.isRegular();
    line.notRegular = look.resolved && !line.exists;
    if (line.exists) {
        line.id = look.id;
        line.size = look.size;
    }
    else if (line.notRegular)
        line.note = NotRegularNote;
}

using Platform::existsOrLink;

// The last name of a stored or full path ("\" or "/" separated).
QString nameOf(const QString &value)
{
    const qsizetype cut = std::max(value.lastIndexOf(u'\\'), value.lastIndexOf(u'/'));
    return value.mid(cut + 1);
}

QString extensionOf(const QString &value)
{
    const QString name = nameOf(value);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot).toUpper();
}

bool isConfigurationName(const QString &name)
{
    const QString ext = extensionOf(name);
    return ext == QLatin1String(".KLV") || ext == QLatin1String(".SBL") || ext == QLatin1String(".INI");
}

SourceLine header(const QString &text)
{
    SourceLine line;
    line.kind = SourceLine::Kind::Header;
    line.text = text;
    return line;
}

SourceLine message(const QString &text)
{
    SourceLine line;
    line.kind = SourceLine::Kind::Message;
    line.text = text;
    return line;
}

// A stored value of a project; an empty value gives no line.
void addStored(std::vector<SourceLine> &lines, const QString &value, Platform::StoredPathResolver &resolver)
{
    if (value.isEmpty())
        return;
    SourceLine line;
    line.text = value;
    line.path = resolver.resolve(value);
    lookAtSource(line);
    if (!line.exists) { // stored before the project had its CD folder?
        if (const QString found = Platform::resolveDocumentPath(resolver.root(), value); found != line.path) {
            line.path = found;
            lookAtSource(line);
        }
    }
    line.route = routeByExtension(line.exists ? QFileInfo(line.path).fileName() : value);
    if (line.exists && line.route == Route::None)
        line.note = NotCopiedNote;
    lines.push_back(line);
}

// A file named by Dodorurav.cfg: a full path, copied into the menu folder
// whatever its extension. An empty entry gives the message, when there is one.
void addSetting(std::vector<SourceLine> &lines, const QString &value, const QString &emptyMessage)
{
    if (value.isEmpty()) {
        if (!emptyMessage.isEmpty())
            lines.push_back(message(emptyMessage));
        return;
    }
    SourceLine line;
    line.text = value;
    line.path = QFileInfo(value).absoluteFilePath();
    lookAtSource(line);
    line.fromSettings = true;
    line.route = Route::Menu;
    lines.push_back(line);
}

void addSingles(std::vector<SourceLine> &lines, const Platform::ProfileFile &ini, Platform::StoredPathResolver &resolver)
{
    static const char *const keys[][2] = {
        {"WINDOW", "BACKGROUND"}, {"BONUS", "MASKA"}, {"WINDOW", "TOOLS_BACKGROUND"}, {"CDROM", "CD_DESCRIPTION"},
        {"SOUND", "ON_UP"},       {"SOUND", "ON_DOWN"}, {"SOUND", "ON_MOVE"},         {"SOUND", "BACKGROUND"},
    };
    for (const auto &key : keys)
        addStored(lines, ini.readString(QString::fromLatin1(key[0]), QString::fromLatin1(key[1]), {}), resolver);
}

void addSection(std::vector<SourceLine> &lines, const Platform::ProfileFile &ini, const QString &section,
                Platform::StoredPathResolver &resolver)
{
    for (const QString &key : ini.keyNames(section))
        addStored(lines, ini.readString(section, key, {}), resolver);
}

void addFilesOf(std::vector<SourceLine> &lines, const Platform::ProfileFile &ini, const QString &name,
                Platform::StoredPathResolver &resolver, const GeneratorConfig &settings)
{
    lines.push_back(header(QStringLiteral(">>> PLIKI DLA %1 <<<").arg(name)));
    addSection(lines, ini, QStringLiteral("DATA"), resolver);
    addSection(lines, ini, QStringLiteral("GLYPH"), resolver);
    addSingles(lines, ini, resolver);
    const QString music =
        ini.readString(QStringLiteral("SOUND"), QStringLiteral("BACKGROUND"), QStringLiteral("Nie wykorzystano muzyki w tle"));
    if (extensionOf(music) != QLatin1String(".MP3"))
        return;
    const QString library = settings.file(GeneratorFile::MpegDll);
    if (Platform::isRegularFile(library))
        addSetting(lines, library, {});
    else
        lines.push_back(message(QStringLiteral("Brak biblioteki dla odtwarzania MP3: MPEGDLL.DLL!")));
}

// What the runtime carries beside itself (libraries, Qt's plug-ins, fonts,
// licence texts), in a group of their own under a header with their size.
void addCarriedFiles(std::vector<SourceLine> &lines, const QString &runtime)
{
    if (!Platform::isRegularFile(runtime))
        return; // the runtime's own line tells
    const QString folder = QFileInfo(runtime).absolutePath() + u'/';
    const QStringList carried = Platform::carriedFilesOf(runtime);
    if (carried.isEmpty()) {
        lines.push_back(message(QStringLiteral("Brak bibliotek programu menu (folder %1 obok %2)!")
                                    .arg(Platform::carriedFolderName(), runtime)));
        return;
    }
    std::vector<SourceLine> group;
    qint64 bytes = QFileInfo(runtime).size();
    for (const QString &relative : carried) {
        SourceLine line;
        line.text = relative; // under the header: the runtime's folder is one line above
        line.path = folder + relative;
        lookAtSource(line);
        line.fromSettings = true;
        line.route = Route::Runtime;
        line.carriedAs = relative;
        bytes += line.size;
        group.push_back(line);
    }
    lines.push_back(header(QStringLiteral(">>> PROGRAM MENU I JEGO BIBLIOTEKI: %1 <<<").arg(sizeText(bytes))));
    lines.insert(lines.end(), group.begin(), group.end());
}

QString relativeFolder(const QString &root, const QString &folder)
{
    QString stored = QDir(root).relativeFilePath(folder);
    if (stored == QLatin1String("."))
        return {};
    stored.replace(u'/', u'\\');
    return stored + u'\\';
}

bool isInside(const QString &root, const QString &folder)
{
    return folder.startsWith(root);
}

QString cleanFolder(const QString &folder)
{
    QString clean = QDir::cleanPath(folder);
    if (!clean.endsWith(u'/'))
        clean += u'/';
    return clean;
}

// Checks one folder field; the cleaned folder, or empty after a refusal.
QString checkFolder(const QString &field, const QString &what, QStringList &refusals)
{
    if (field.trimmed().isEmpty()) {
        refusals << QStringLiteral("Nie podano folderu %1.").arg(what);
        return {};
    }
    if (QDir::isRelativePath(field)) {
        refusals << QStringLiteral("Folder %1 musi być ścieżką bezwzględną: %2").arg(what, field);
        return {};
    }
    return cleanFolder(field);
}

int routeOrder(Route route)
{
    switch (route) {
    case Route::Data: return 0;
    case Route::Multimedia: return 1;
    case Route::Menu: return 2;
    case Route::Runtime: return 3;
    case Route::None: break;
    }
    return 4;
}

} // namespace

QString withSlash(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

Route routeByExtension(const QString &fileName)
{
    const QString ext = extensionOf(fileName);
    static const QStringList data = {QStringLiteral(".RV3"), QStringLiteral(".RV2")};
    static const QStringList multimedia = {QStringLiteral(".BMP"), QStringLiteral(".WAV"), QStringLiteral(".MID"),
                                           QStringLiteral(".AVI"), QStringLiteral(".MP3")};
    static const QStringList menu = {QStringLiteral(".EXE"), QStringLiteral(".KLV"), QStringLiteral(".DLL"),
                                     QStringLiteral(".BIN"), QStringLiteral(".SBL"), QStringLiteral(".INI"),
                                     QStringLiteral(".TXT"), QStringLiteral(".DIZ")};
    if (ext.isEmpty())
        return Route::None;
    if (data.contains(ext))
        return Route::Data;
    if (multimedia.contains(ext))
        return Route::Multimedia;
    if (menu.contains(ext))
        return Route::Menu;
    return Route::None;
}

std::vector<SourceLine> listSources(const Platform::ProfileFile &project, const QString &projectPath,
                                    const QString &driveRoot, const GeneratorConfig &settings)
{
    // The configuration files: the project, then every sub-window file.
    QStringList configurations{Platform::toStoredPath(driveRoot, projectPath)};
    for (const QString &key : project.keyNames(QStringLiteral("NEXT_WINDOW_INI")))
        configurations << project.readString(QStringLiteral("NEXT_WINDOW_INI"), key, {});

    std::vector<SourceLine> lines;
    Platform::StoredPathResolver resolver(driveRoot); // nothing is written while the list is made
    lines.push_back(header(QStringLiteral(">>> KONFIGURACJE MENU <<<")));
    for (const QString &value : configurations)
        addStored(lines, value, resolver);
    for (qsizetype i = 0; i < configurations.size(); ++i) {
        if (configurations[i].isEmpty())
            continue;
        if (i == 0) {
            addFilesOf(lines, project, nameOf(configurations[i]), resolver, settings);
            continue;
        }
        const Platform::ProfileFile window(resolver.resolve(configurations[i]));
        addFilesOf(lines, window, nameOf(configurations[i]), resolver, settings);
    }

    const auto projectValue = [&](const char *section, const char *key) {
        addStored(lines, project.readString(QString::fromLatin1(section), QString::fromLatin1(key), {}), resolver);
    };
    addSetting(lines, settings.file(GeneratorFile::Unzip), {});
    addSetting(lines, settings.file(GeneratorFile::ZipSfx), {});
    addSetting(lines, settings.file(GeneratorFile::Unrar), {});
    addSetting(lines, settings.file(GeneratorFile::Menu), QStringLiteral("Brak pliku wykonywalnego menu: ORVANTA.EXE!"));
    lines.back().runtime = lines.back().kind == SourceLine::Kind::File;
    addSetting(lines, settings.file(GeneratorFile::Copier), QStringLiteral("Brak programu kopiującego: KOPIA.EXE!"));
    projectValue("INFOCD", "MASKA");
    projectValue("INFOCD", "BMP");
    projectValue("INFOCD", "PLIK");
    addSetting(lines, settings.file(GeneratorFile::Autostart), QStringLiteral("Brak programu autostartu: PELDIX.EXE!"));
    projectValue("EKRAN", "AVI");
    projectValue("EKRAN", "BMP");
    addCarriedFiles(lines, settings.file(GeneratorFile::Menu));
    return lines;
}

QString cdRootOf(const QString &menuFolder)
{
    // Walked by name: the menu folder need not exist yet.
    const QString start = QDir::cleanPath(QDir(menuFolder).absolutePath());
    for (QString folder = start;; folder = QFileInfo(folder).path()) {
        if (!Platform::findEntryCaseInsensitive(folder, Autorun).isEmpty())
            return cleanFolder(folder);
        if (folder == QFileInfo(folder).path())
            break;
    }
    return cleanFolder(QFileInfo(start).path());
}

QString proposedMenuFolder(const QString &menuFolder, const QString &driveRoot, const QString &home)
{
    if (!menuFolder.trimmed().isEmpty())
        return menuFolder;
    if (CdFolder::isCdFolder(driveRoot))
        return withSlash(driveRoot) + QStringLiteral("MENU");
    return QDir(home).filePath(QStringLiteral("KalvoraCD/MENU"));
}

Folders proposedFolders(const QString &menuFolder)
{
    // Taken as it stands: a folder ending in "/" gives "//Dane/".
    return {menuFolder, menuFolder + QStringLiteral("/Multimedia/"), menuFolder + QStringLiteral("/Dane/")};
}

QString DataFileWarning::text() const
{
    if (!unreadable.isEmpty())
        return QStringLiteral("Uwaga! %1 - nie można odczytać pliku danych: %2").arg(dataFile, unreadable);
    const QString what = outside ? QStringLiteral("leży poza katalogiem płyty") : QStringLiteral("brak pliku");
    if (program.isEmpty())
        return QStringLiteral("Uwaga! %1, opis kategorii: %2=%3 - %4").arg(dataFile, key, value, what);
    return QStringLiteral("Uwaga! %1, program \"%2\": %3=%4 - %5").arg(dataFile, program, key, value, what);
}

namespace {

bool names(const QString &path, DataFile::PathKind kind)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return kind == DataFile::PathKind::Folder ? info.isDir() : info.isFile();
}

// Looks at the values of one data file from the CD folder, as the runtime
// will read them, and from the data file's own drive, where the author wrote
// them.
class DataFileLook
{
public:
    DataFileLook(Platform::DocumentPathResolver &fromCd, Platform::DocumentPathResolver &fromOwnRoot,
                 const QString &dataFile)
        : m_fromCd(fromCd), m_fromOwnRoot(fromOwnRoot), m_name(QFileInfo(dataFile).fileName())
    {
    }

    // A warning for value, when the CD will not hold what it names.
    std::optional<DataFileWarning> look(const QString &program, const QString &key, const QString &value,
                                        DataFile::PathKind kind)
    {
        if (value.trimmed().isEmpty())
            return std::nullopt;
        // A description may be plain text; one with a folder in it is a path.
        if (kind == DataFile::PathKind::FileOrText && !value.contains(u'\\') && !value.contains(u'/'))
            return std::nullopt;
        // As the runtime reads it, or stored from "/" before the CD folder had
        // its AUTORUN.INF (the one look-up answers both).
        if (names(m_fromCd.resolve(value), kind))
            return std::nullopt;
        const bool found = names(m_fromOwnRoot.resolve(value), kind);
        if (!found && kind == DataFile::PathKind::FileOrText && !value.contains(u'.'))
            return std::nullopt; // a text that happens to hold a separator
        return DataFileWarning{m_name, program, key, value, found, {}};
    }

private:
    Platform::DocumentPathResolver &m_fromCd;
    Platform::DocumentPathResolver &m_fromOwnRoot;
    QString m_name;
};

// Reads the data files on a few threads, each file on its own, and hands
// each to use in the order of lines: reading large data files is most of a
// plan's time. Helpers read ahead while use looks at a file, and the caller
// reads whatever nobody has taken yet rather than wait. No more than a few
// files are read ahead of use, so only those are in memory.
class DataFileReader
{
public:
    using Use = std::function<void(const SourceLine &, DataFile::ReadResult &)>;

    explicit DataFileReader(const std::vector<const SourceLine *> &lines)
        : m_lines(lines), m_read(lines.size())
    {
        const size_t readers = std::min(size_t(std::clamp(QThread::idealThreadCount(), 1, 4)), lines.size());
        m_ahead = std::max<size_t>(readers, 1) * 8;
        for (size_t t = 1; t < readers; ++t) // the caller is a reader too
            m_helpers.emplace_back([this] { help(); });
    }
    ~DataFileReader()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_next = m_lines.size(); // nothing more to take, should use have stopped early
        }
        m_usedOne.notify_all();
        for (std::thread &helper : m_helpers)
            helper.join();
    }

    void useEach(const Use &use)
    {
        for (size_t i = 0; i < m_lines.size(); ++i) {
            DataFile::ReadResult read = take(i);
            use(*m_lines[i], read);
        }
    }

private:
    bool canTake(size_t i) const { return m_next < m_lines.size() && m_next < i + m_ahead; }

    // Reads the next file nobody has taken; called and returns locked.
    void readNext(std::unique_lock<std::mutex> &lock)
    {
        const size_t i = m_next++;
        lock.unlock();
        DataFile::ReadResult read = DataFile::read(m_lines[i]->path);
        lock.lock();
        m_read[i] = std::move(read);
        m_readOne.notify_one();
    }

    void help()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_usedOne.wait(lock, [this] { return m_next == m_lines.size() || canTake(m_used); });
            if (m_next == m_lines.size())
                return;
            readNext(lock);
        }
    }

    DataFile::ReadResult take(size_t i)
    {
        std::unique_lock lock(m_mutex);
        while (!m_read[i]) {
            if (canTake(i))
                readNext(lock);
            else
                m_readOne.wait(lock);
        }
        DataFile::ReadResult read = std::move(*m_read[i]);
        m_read[i].reset();
        m_used = i + 1;
        lock.unlock();
        m_usedOne.notify_all();
        return read;
    }

    const std::vector<const SourceLine *> &m_lines;
    std::vector<std::optional<DataFile::ReadResult>> m_read;
    size_t m_ahead = 8;
    size_t m_next = 0; // the next file nobody has taken
    size_t m_used = 0; // the files handed to use
    std::mutex m_mutex;
    std::condition_variable m_readOne; // wakes the caller
    std::condition_variable m_usedOne; // wakes the helpers
    std::vector<std::thread> m_helpers;
};

} // namespace

DataFileCheck checkDataFiles(const std::vector<SourceLine> &sources, const QString &cdRoot)
{
    DataFileCheck check;
    std::set<FileIdentity> seen;
    std::vector<const SourceLine *> dataFiles;
    for (const SourceLine &line : sources) {
        if (line.kind == SourceLine::Kind::File && line.exists && line.route == Route::Data
            && seen.insert(line.id).second) {
            dataFiles.push_back(&line);
            check.stamps.emplace(line.id, Platform::stampBeforeRead(line.path));
        }
    }
    // Nothing is written while the data files are looked at: the folders on
    // the way are looked up once for all of them, not once for each.
    Platform::DocumentPathResolver fromCd(cdRoot);
    Platform::DocumentRootFinder ownRoots;
    std::map<QString, Platform::DocumentPathResolver> fromOwnRoot;
    DataFileReader(dataFiles).useEach([&](const SourceLine &line, DataFile::ReadResult &read) {
        if (!read.ok()) {
            DataFileWarning warning;
            warning.dataFile = QFileInfo(line.path).fileName();
            warning.unreadable = read.reason.isEmpty() ? read.message : read.reason;
            check.unreadable.emplace(line.id, warning.unreadable);
            check.warnings.push_back(warning);
            return;
        }
        const QString ownRoot = ownRoots.rootOf(line.path);
        DataFileLook look(fromCd, fromOwnRoot.try_emplace(ownRoot, ownRoot).first->second, line.path);
        if (auto warning = look.look({}, QStringLiteral("DESC"), read.category.description, DataFile::DescriptionKind))
            check.warnings.push_back(*warning);
        for (const DataFile::Program &program : read.category.programs) {
            bool warned = false;
            for (const DataFile::PathValuedKey &entry : DataFile::pathValuedKeys()) {
                if (auto warning = look.look(program.name, entry.key, DataFile::valueOf(program, entry.key), entry.kind)) {
                    check.warnings.push_back(*warning);
                    warned = true;
                }
            }
            check.programs += warned ? 1 : 0;
        }
        if (DataFile::rebaseStoredPaths(read.category, fromCd) > 0)
            check.storedFromTop.insert(line.id);
        read = {};
    });
    return check;
}

std::vector<SourceLine> warningLines(const DataFileCheck &check)
{
    std::vector<SourceLine> lines;
    // Data files that cannot be read first: none of their programs shows.
    for (const bool unreadable : {true, false}) {
        bool headed = false;
        for (const DataFileWarning &warning : check.warnings) {
            if (warning.unreadable.isEmpty() == unreadable)
                continue;
            if (!headed)
                lines.push_back(header(unreadable ? QStringLiteral(">>> PLIKI DANYCH, KTÓRYCH NIE MOŻNA ODCZYTAĆ <<<")
                                                  : QStringLiteral(">>> PLIKI, KTÓRYCH NIE BĘDZIE NA PŁYCIE <<<")));
            headed = true;
            SourceLine line;
            line.kind = SourceLine::Kind::Warning;
            line.text = warning.text();
            lines.push_back(line);
        }
    }
    return lines;
}

QString sizeText(qint64 bytes)
{
    return QLocale(QLocale::Polish).toString(double(bytes) / 1e6, 'f', 1) + QStringLiteral(" MB");
}

qint64 Plan::runtimeBytes() const
{
    qint64 bytes = 0;
    for (const SourceLine &line : sources) {
        if (line.kind == SourceLine::Kind::File && line.exists && (line.runtime || line.route == Route::Runtime))
            bytes += line.size;
    }
    return bytes;
}

void markUnreadable(std::vector<SourceLine> &sources, const DataFileCheck &check)
{
    for (SourceLine &line : sources) {
        if (line.kind != SourceLine::Kind::File || !line.exists || line.route != Route::Data)
            continue;
        if (const auto found = check.unreadable.find(line.id); found != check.unreadable.end()) {
            line.note = GenerationMessages::unreadableNote(found->second);
            line.warned = true;
        }
    }
}

QString Plan::folderOf(Route route) const
{
    switch (route) {
    case Route::Data: return folders.data;
    case Route::Multimedia: return folders.multimedia;
    case Route::Menu:
    case Route::Runtime: return folders.menu;
    case Route::None: break;
    }
    return {};
}

QString Plan::storedFolderOf(Route route) const
{
    switch (route) {
    case Route::Data: return storedData;
    case Route::Multimedia: return storedMultimedia;
    case Route::Menu:
    case Route::Runtime: return storedMenu;
    case Route::None: break;
    }
    return {};
}

namespace {

// The open project's CD folder, which generation never makes nor goes
// above; empty for a project in none.
QString cdFolderOf(const Plan &plan)
{
    return CdFolder::isCdFolder(plan.driveRoot) ? plan.driveRoot : QString();
}

void checkFolders(Plan &plan, const Folders &fields)
{
    plan.folders.menu = checkFolder(fields.menu, QStringLiteral("dla MENU"), plan.refusals);
    plan.folders.multimedia = checkFolder(fields.multimedia, QStringLiteral("dla plików multimedialnych"), plan.refusals);
    plan.folders.data = checkFolder(fields.data, QStringLiteral("dla plików danych"), plan.refusals);
    if (!plan.ok())
        return;
    plan.cdRoot = cdRootOf(plan.folders.menu);
    for (const QString &folder : {plan.folders.multimedia, plan.folders.data}) {
        if (!isInside(plan.cdRoot, folder))
            plan.refusals << QStringLiteral("Folder %1 leży poza katalogiem płyty %2.").arg(folder, plan.cdRoot);
    }
    plan.storedMenu = relativeFolder(plan.cdRoot, plan.folders.menu);
    if (CdFolder::isCdFolder(plan.driveRoot) && !Platform::liesInside(plan.driveRoot, plan.folders.menu))
        plan.refusals << QStringLiteral("Folder dla MENU %1 leży poza katalogiem płyty %2.")
                             .arg(plan.folders.menu, withSlash(plan.driveRoot));
    plan.storedMultimedia = relativeFolder(plan.cdRoot, plan.folders.multimedia);
    plan.storedData = relativeFolder(plan.cdRoot, plan.folders.data);
}

// Every folder generation writes in must be made and take new files: a
// disc, a read-only mount, a file or a link to nothing in the way, a name
// the file system refuses are found before anything is asked or deleted.
// A place that fails for several folders is told once.
void checkWritable(Plan &plan)
{
    QStringList told;
    for (const QString &folder : {plan.folders.data, plan.folders.multimedia, plan.folders.menu, plan.cdRoot}) {
        const Platform::WriteProbe probe = Platform::probeWritable(folder, cdFolderOf(plan));
        if (probe.ok() || told.contains(probe.folder))
            continue;
        told << probe.folder;
        plan.refusals << (probe.making ? GenerationMessages::folderNotMade(probe.folder, probe.reason)
                                       : GenerationMessages::folderNotWritable(probe.folder, probe.reason));
    }
}

// Each existing file once (by identity), to the folder of its route.
void collectTargets(Plan &plan)
{
    std::map<FileIdentity, bool> seen;
    std::map<QString, size_t> byName; // folded target path -> target
    for (const SourceLine &line : plan.sources) {
        if (line.kind != SourceLine::Kind::File || !line.exists || line.route == Route::None)
            continue;
        if (!seen.emplace(line.id, true).second)
            continue;
        Target target;
        target.source = line.path;
        target.sourceId = line.id;
        target.route = line.route;
        target.path = plan.folderOf(line.route)
                      + (line.route == Route::Runtime ? line.carriedAs : QFileInfo(line.path).fileName());
        target.configuration = !line.fromSettings && isConfigurationName(line.path);
        const QString folded = target.path.toCaseFolded();
        if (const auto clash = byName.find(folded); clash != byName.end()) {
            plan.refusals << QStringLiteral("Dwa różne pliki o tej samej nazwie trafiłyby do %1: %2 i %3")
                                 .arg(target.path, plan.targets[clash->second].source, target.source);
            continue;
        }
        byName.emplace(folded, plan.targets.size());
        plan.targets.push_back(target);
    }
    std::stable_sort(plan.targets.begin(), plan.targets.end(),
                     [](const Target &a, const Target &b) { return routeOrder(a.route) < routeOrder(b.route); });
}

// A target that exists is deleted first: never when it is a source.
void checkTargets(Plan &plan)
{
    std::map<FileIdentity, QString> sources;
    for (const Target &target : plan.targets)
        sources.emplace(target.sourceId, target.source);
    Platform::FolderEntryFinder finder; // nothing is written while the plan is made
    for (Target &target : plan.targets) {
        // The name on disk may differ in case from the one the copy gets;
        // a name the folder does not list is free.
        const QString folder = QFileInfo(target.path).absolutePath();
        const QString onDisk = finder.find(folder, QFileInfo(target.path).fileName());
        if (onDisk.isEmpty())
            continue;
        target.path = QDir(folder).filePath(onDisk);
        // One look for all the questions below: a folder of thousands of
        // targets is asked once a file.
        const Platform::PathLook look = Platform::lookAt(target.path);
        target.exists = look.taken;
        if (!target.exists)
            continue;
        const auto id = look.resolved ? std::optional(look.id) : std::nullopt;
        if (id && *id == target.sourceId) {
            target.inPlace = true;
            if (target.configuration)
                plan.refusals << QStringLiteral("Plik %1 jest źródłem i zostałby zmieniony przez generowanie.").arg(target.path);
            continue;
        }
        if (id && sources.count(*id))
            plan.refusals << QStringLiteral("Plik docelowy %1 jest plikiem źródłowym %2.").arg(target.path, sources[*id]);
        else if (!look.isRegular() && !look.link)
            plan.refusals << QStringLiteral("Plik docelowy %1 nie jest zwykłym plikiem.").arg(target.path);
    }
    // The runtime's file is replaced by the project's copy.
    const QString onDisk = Platform::findEntryCaseInsensitive(plan.folders.menu, RuntimeIni);
    if (onDisk.isEmpty())
        return;
    const QString runtimeIni = plan.folders.menu + onDisk;
    const auto id = fileId(runtimeIni);
    if (id && sources.count(*id))
        plan.refusals << QStringLiteral("Plik %1 jest plikiem źródłowym %2.").arg(runtimeIni, sources[*id]);
}

} // namespace

Plan makePlan(const std::vector<SourceLine> &sources, const Folders &folders, const QString &driveRoot,
              const QString &projectPath)
{
    Plan plan;
    plan.driveRoot = driveRoot;
    plan.projectPath = projectPath;
    plan.sources = sources;
    // A stick pulled out leaves an empty folder: nothing is tried there.
    if (const QString gone = CdFolder::goneReason(driveRoot, projectPath); !gone.isEmpty()) {
        plan.refusals << gone;
        return plan;
    }
    checkFolders(plan, folders);
    if (!plan.ok())
        return plan;
    checkWritable(plan);
    collectTargets(plan);
    checkTargets(plan);
    plan.dataFiles = checkDataFiles(plan.sources, plan.cdRoot);
    return plan;
}

namespace {

class Executor
{
public:
    Executor(const Plan &plan, const Platform::ProfileFile &project, const GeneratorConfig &settings,
             const ProgressFn &progress)
        : m_plan(plan), m_project(project), m_settings(settings), m_progress(progress)
    {
        for (size_t i = 0; i < plan.targets.size(); ++i)
            m_byId.emplace(plan.targets[i].sourceId, i);
        for (const SourceLine &line : plan.sources) {
            if (line.kind == SourceLine::Kind::File && !line.fromSettings)
                m_storedSources.emplace(line.text, &line);
        }
    }

    bool cdFolderThere();
    bool deleteTargets();
    bool createFolders();
    void copyGroups();
    void rebaseDataFileCopies();
    void rewriteCopies();
    void writeAutorun(const AutorunChoice &autorun);
    void renameProject();
    void writeCollectedData();

    Report report;

private:
    void fail(Failure::Step step, const QString &path, const QString &reason)
    {
        report.failures.push_back({step, path, reason});
    }
    void copyGroup(Route route, const QString &title);
    void rewrite(const Target &target);
    SourceLine sourceOf(const QString &value) const;
    std::optional<QString> placeOf(const QString &value, bool onlyFiles) const;
    void rewriteKey(Platform::ProfileFile &ini, const QString &section, const QString &key, bool onlyFiles) const;
    const Target *projectTarget() const;
    const Target *onCd(const QString &setting) const;
    bool autostartCopied() const;
    void writeStarter();

    const Plan &m_plan;
    const Platform::ProfileFile &m_project;
    const GeneratorConfig &m_settings;
    const ProgressFn &m_progress;
    std::map<FileIdentity, size_t> m_byId;
    std::map<QString, const SourceLine *> m_storedSources; // as the list found each stored value
    std::map<QString, bool> m_copied; // targets written
    std::vector<std::pair<QString, QString>> m_collected; // [DATA] of ORVANTA.INI
    int m_windowEntries = 0;
    QString m_runtimeIni;
    bool m_cdFolderGone = false;
};

// Asked before each step that writes: a CD folder gone since the plan (a
// stick pulled out) takes nothing, so nothing lands on the disk under its
// empty mount point.
bool Executor::cdFolderThere()
{
    if (m_cdFolderGone)
        return false;
    const QString gone = CdFolder::goneReason(m_plan.driveRoot, m_plan.projectPath);
    if (gone.isEmpty())
        return true;
    m_cdFolderGone = true;
    fail(Failure::Step::Message, {}, gone);
    return false;
}

bool Executor::deleteTargets()
{
    for (const Target &target : m_plan.targets) {
        // A target the plan found free needs no deleting; a file that took
        // its name since is replaced by the copy, as a deleted one would be.
        if (target.inPlace || !target.exists)
            continue;
        const int error = Platform::removeFile(target.path);
        // A target left in place would take a renamed copy the menu never reads.
        if (error != 0 && existsOrLink(target.path))
            fail(Failure::Step::Delete, target.path, Platform::systemErrorText(error));
    }
    return report.failures.empty();
}

bool Executor::createFolders()
{
    for (const QString &folder : {m_plan.folders.data, m_plan.folders.multimedia, m_plan.folders.menu}) {
        if (const int error = Platform::makeFolders(folder, cdFolderOf(m_plan)))
            fail(Failure::Step::MakeFolder, folder, Platform::systemErrorText(error));
    }
    return report.failures.empty();
}

void Executor::copyGroup(Route route, const QString &title)
{
    if (!cdFolderThere())
        return;
    FileOpRequest request;
    request.operation = foCopy;
    request.flags = fofMultiDestFiles | fofNoConfirmation | fofNoConfirmMkDir | fofFilesOnly | fofSimpleProgress;
    // The plan gave every file a name of its own in its folder, none of them
    // a source, so a few files are written at a time: one copy alone leaves
    // most of the machine idle.
    request.filesAtOnce = std::clamp(QThread::idealThreadCount(), 1, 4);
    for (const Target &target : m_plan.targets) {
        if (target.route == route && !target.inPlace) {
            request.from << target.source;
            request.to << target.path;
        }
    }
    if (request.from.isEmpty())
        return;
    FileOpCallbacks callbacks;
    callbacks.progress = [&](int done, int total, const QString &name) {
        return !m_progress || m_progress(title, done, total, name);
    };
    const FileOpOutcome outcome = runFileOperation(request, callbacks);
    for (const FileOpItem &item : outcome.items) {
        if (item.error.isEmpty() && !item.skipped) {
            m_copied[item.target] = true;
            report.copied << item.target;
        } else {
            // Told by the system's reason alone where there is one, so a
            // full disk is one line over the files it hit.
            fail(Failure::Step::Copy, item.source, item.reason.isEmpty() ? item.error : item.reason);
        }
    }
    if (outcome.aborted)
        fail(Failure::Step::Message, {}, QStringLiteral("Kopiowanie przerwano."));
}

void Executor::copyGroups()
{
    copyGroup(Route::Data, DataTitle);
    copyGroup(Route::Multimedia, MultimediaTitle);
    copyGroup(Route::Menu, MenuTitle);
    copyGroup(Route::Runtime, RuntimeTitle);
}

// A stored value as the list of sources found it; one the list does not
// name is looked up now.
SourceLine Executor::sourceOf(const QString &value) const
{
    if (const auto known = m_storedSources.find(value); known != m_storedSources.end())
        return *known->second;
    SourceLine line;
    line.text = value;
    line.path = Platform::resolveDocumentPath(m_plan.driveRoot, value);
    lookAtSource(line);
    return line;
}

// Where a stored value points on the CD: the folder its file went to. A value
// whose file is not copied keeps its place (nullopt); so does a value that
// names no file when onlyFiles (it may be a text).
std::optional<QString> Executor::placeOf(const QString &value, bool onlyFiles) const
{
    if (value.isEmpty())
        return std::nullopt;
    if (const SourceLine line = sourceOf(value); line.exists) {
        const auto found = m_byId.find(line.id);
        if (found == m_byId.end())
            return std::nullopt;
        const Target &target = m_plan.targets[found->second];
        return m_plan.storedFolderOf(target.route) + QFileInfo(target.path).fileName();
    }
    if (onlyFiles)
        return std::nullopt;
    const Route route = routeByExtension(value);
    if (route == Route::None)
        return std::nullopt;
    return m_plan.storedFolderOf(route) + nameOf(value);
}

void Executor::rewriteKey(Platform::ProfileFile &ini, const QString &section, const QString &key, bool onlyFiles) const
{
    if (!ini.valueExists(section, key))
        return;
    if (const auto place = placeOf(ini.readString(section, key, {}), onlyFiles))
        ini.writeString(section, key, *place);
}

void Executor::rewrite(const Target &target)
{
    Platform::ProfileFile ini(target.path);
    const bool isProject = fileId(target.source) == fileId(m_plan.projectPath);
    const QString sound = QStringLiteral("SOUND");
    const bool mp3 = extensionOf(ini.readString(sound, QStringLiteral("BACKGROUND"), {})) == QLatin1String(".MP3");

    for (const QString &key : ini.keyNames(QStringLiteral("NEXT_WINDOW_INI")))
        rewriteKey(ini, QStringLiteral("NEXT_WINDOW_INI"), key, false);
    const QStringList dataKeys = ini.keyNames(QStringLiteral("DATA"));
    for (const QString &key : dataKeys) {
        rewriteKey(ini, QStringLiteral("DATA"), key, false);
        const QString value = ini.readString(QStringLiteral("DATA"), key, {});
        // Sub-window entries are numbered on through every sub-window.
        m_collected.emplace_back(isProject ? key : QString::number(m_windowEntries++), value);
    }
    if (isProject && !dataKeys.isEmpty()) {
        QString runtime = QFileInfo(m_settings.file(GeneratorFile::Menu)).fileName();
        if (runtime.isEmpty())
            runtime = QStringLiteral("ORVANTA.EXE");
        ini.writeString(QStringLiteral("EKRAN"), QStringLiteral("MENU"), runtime);
        ini.writeString(QStringLiteral("EKRAN"), QStringLiteral("MENU_DIR"), m_plan.storedMenu);
    }
    for (const QString &key : ini.keyNames(QStringLiteral("GLYPH")))
        rewriteKey(ini, QStringLiteral("GLYPH"), key, false);
    static const char *const pictures[][2] = {
        {"WINDOW", "BACKGROUND"}, {"BONUS", "MASKA"}, {"WINDOW", "TOOLS_BACKGROUND"}, {"SOUND", "ON_UP"},
        {"SOUND", "ON_DOWN"},     {"SOUND", "ON_MOVE"}, {"SOUND", "BACKGROUND"},     {"INFOCD", "MASKA"},
        {"INFOCD", "BMP"},
    };
    for (const auto &key : pictures)
        rewriteKey(ini, QString::fromLatin1(key[0]), QString::fromLatin1(key[1]), false);
    if (mp3 || ini.valueExists(sound, QStringLiteral("MPEG_DLL")))
        ini.writeString(sound, QStringLiteral("MPEG_DLL"), m_plan.storedMenu);
    rewriteKey(ini, QStringLiteral("CDROM"), QStringLiteral("CD_DESCRIPTION"), true);
    rewriteKey(ini, QStringLiteral("INFOCD"), QStringLiteral("PLIK"), true);
    // Every copy shows the project's start screen.
    for (const QString &key : {QStringLiteral("AVI"), QStringLiteral("BMP")}) {
        if (!m_project.valueExists(QStringLiteral("EKRAN"), key))
            continue;
        const QString value = m_project.readString(QStringLiteral("EKRAN"), key, {});
        ini.writeString(QStringLiteral("EKRAN"), key, placeOf(value, false).value_or(value));
    }
    if (!ini.flush())
        fail(Failure::Step::Message, {}, ini.errorString());
}

// A data file that stored its paths from "/" before its CD folder existed
// is given them from the CD folder, so that the runtime finds them. What is
// rebased is the copy, read again: a data file saved since the plan read it
// (in the data editor, while the question was open) was copied as saved,
// and its copy keeps what was saved. One saved since is looked at too: the
// save may have stored paths from "/".
void Executor::rebaseDataFileCopies()
{
    std::vector<SourceLine> copies;
    for (const Target &target : m_plan.targets) {
        if (target.route != Route::Data || !m_copied.count(target.path))
            continue;
        const auto asRead = m_plan.dataFiles.stamps.find(target.sourceId);
        const bool savedSince = asRead == m_plan.dataFiles.stamps.end()
                                || !Platform::stampBeforeRead(target.source).sameLook(asRead->second);
        if (savedSince || m_plan.dataFiles.storedFromTop.count(target.sourceId)) {
            copies.emplace_back();
            copies.back().path = target.path;
        }
    }
    std::vector<const SourceLine *> lines;
    for (const SourceLine &copy : copies)
        lines.push_back(&copy);
    Platform::DocumentPathResolver fromCd(m_plan.cdRoot);
    DataFileReader(lines).useEach([&](const SourceLine &copy, DataFile::ReadResult &read) {
        if (!read.ok()) {
            fail(Failure::Step::Message, {},
                 GenerationMessages::dataFileNotRead(copy.path, read.reason.isEmpty() ? read.message : read.reason));
            return;
        }
        if (DataFile::rebaseStoredPaths(read.category, fromCd) == 0)
            return;
        if (const DataFile::Result written = DataFile::write(copy.path, read.category); !written.ok())
            fail(Failure::Step::Message, {},
                 written.reason.isEmpty() ? written.message : Platform::writeFailure(copy.path, written.reason));
    });
}

void Executor::rewriteCopies()
{
    for (const Target &target : m_plan.targets) {
        if (target.configuration && m_copied.count(target.path))
            rewrite(target);
    }
}

void Executor::writeAutorun(const AutorunChoice &autorun)
{
    const QString onDisk = Platform::findEntryCaseInsensitive(m_plan.cdRoot, Autorun);
    Platform::ProfileFile ini(m_plan.cdRoot + (onDisk.isEmpty() ? Autorun : onDisk));
    // AUTORUN.INF starts only what the CD holds.
    report.autostartWritten = !autorun.menu && autostartCopied();
    const QString program = report.autostartWritten ? QStringLiteral("PELDIX.EXE") : QStringLiteral("ORVANTA.EXE");
    ini.writeString(QStringLiteral("AUTORUN"), QStringLiteral("OPEN"), m_plan.storedMenu + program + QStringLiteral(" /OPCJE"));
    if (!autorun.icon.isEmpty())
        ini.writeString(QStringLiteral("AUTORUN"), QStringLiteral("ICON"), autorun.icon);
    if (!ini.flush())
        fail(Failure::Step::Message, {}, ini.errorString());
    writeStarter();
}

// The Linux desktop's autorun starts what AUTORUN.INF starts, by the name
// it has on the CD; without it on the CD there is nothing to start.
void Executor::writeStarter()
{
    const Target *started = onCd(m_settings.file(report.autostartWritten ? GeneratorFile::Autostart : GeneratorFile::Menu));
    if (!started)
        return;
    const QString program = m_plan.storedMenu + QFileInfo(started->path).fileName();
    const Platform::WriteResult written =
        Platform::writeDiscStarter(m_plan.cdRoot, program, {QStringLiteral("/OPCJE")});
    if (written.ok())
        report.starterWritten = true;
    else
        fail(Failure::Step::Message, {}, written.error);
}

// The target of a file Dodorurav.cfg names, when the CD holds it.
const Target *Executor::onCd(const QString &setting) const
{
    if (setting.isEmpty())
        return nullptr;
    const auto id = fileId(QFileInfo(setting).absoluteFilePath());
    if (!id)
        return nullptr;
    const auto found = m_byId.find(*id);
    if (found == m_byId.end())
        return nullptr;
    const Target &target = m_plan.targets[found->second];
    return target.inPlace || m_copied.count(target.path) ? &target : nullptr;
}

bool Executor::autostartCopied() const
{
    return onCd(m_settings.file(GeneratorFile::Autostart)) != nullptr;
}

// Both sides looked at as they are now: a stick plugged in again since the
// plan gives its files other identities than the plan saw.
const Target *Executor::projectTarget() const
{
    const auto id = fileId(m_plan.projectPath);
    if (!id)
        return nullptr;
    for (const Target &target : m_plan.targets) {
        if (target.configuration && fileId(target.source) == id)
            return &target;
    }
    return nullptr;
}

void Executor::renameProject()
{
    const Target *project = projectTarget();
    if (!project || project->route != Route::Menu || !m_copied.count(project->path))
        return;
    const QString onDisk = Platform::findEntryCaseInsensitive(m_plan.folders.menu, RuntimeIni);
    m_runtimeIni = m_plan.folders.menu + (onDisk.isEmpty() ? RuntimeIni : onDisk);
    if (m_runtimeIni == project->path)
        return;
    QFile::remove(m_runtimeIni);
    if (existsOrLink(m_runtimeIni) || !QFile::rename(project->path, m_runtimeIni)) {
        report.renameFailed = true;
        m_runtimeIni.clear();
    }
}

void Executor::writeCollectedData()
{
    // Without the renamed project there is nothing to add to: no stub file.
    if (m_runtimeIni.isEmpty() || m_collected.empty())
        return;
    Platform::ProfileFile ini(m_runtimeIni);
    for (const auto &[key, value] : m_collected)
        ini.writeString(QStringLiteral("DATA"), key, value);
    if (!ini.flush())
        fail(Failure::Step::Message, {}, ini.errorString());
}

} // namespace

QString Failure::text() const
{
    switch (step) {
    case Step::Delete: return GenerationMessages::notDeleted(path, reason);
    case Step::MakeFolder: return GenerationMessages::folderNotMade(path, reason);
    case Step::Copy: return GenerationMessages::notCopied(path, reason);
    case Step::Message: break;
    }
    return reason;
}

QStringList Report::errors() const
{
    QStringList lines;
    for (const Failure &failure : failures)
        lines << failure.text();
    return lines;
}

namespace {

QString countOf(Failure::Step step, int count)
{
    switch (step) {
    case Failure::Step::Delete: return GenerationMessages::filesNotDeleted(count);
    case Failure::Step::MakeFolder: return GenerationMessages::foldersNotMade(count);
    case Failure::Step::Copy: return GenerationMessages::filesNotCopied(count);
    case Failure::Step::Message: break;
    }
    return {};
}

QString capitalized(const QString &text)
{
    return text.isEmpty() ? text : text.front().toUpper() + text.mid(1);
}

} // namespace

QString failureDetails(const std::vector<Failure> &failures)
{
    // Groups by step and reason, in the order first met.
    std::vector<std::pair<const Failure *, QStringList>> groups;
    QStringList messages;
    for (const Failure &failure : failures) {
        if (failure.step == Failure::Step::Message) {
            messages << failure.reason;
            continue;
        }
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto &g) {
            return g.first->step == failure.step && g.first->reason == failure.reason;
        });
        if (group == groups.end())
            group = groups.insert(groups.end(), {&failure, {}});
        group->second << failure.path;
    }
    QStringList blocks;
    for (const auto &[first, paths] : groups) {
        const QString heading =
            GenerationMessages::reasonHeading(capitalized(first->reason), countOf(first->step, int(paths.size())));
        blocks << heading + u'\n' + paths.join(u'\n');
    }
    if (!messages.isEmpty())
        blocks << messages.join(u'\n');
    return blocks.join(QStringLiteral("\n\n"));
}

bool ProgressPacer::due(const QString &title)
{
    if (title == m_title && m_shown.isValid() && m_shown.elapsed() < IntervalMs)
        return false;
    m_title = title;
    m_shown.start();
    return true;
}

Report execute(const Plan &plan, const Platform::ProfileFile &project, const GeneratorConfig &settings,
               const AutorunChoice &autorun, const ProgressFn &progress)
{
    if (!plan.ok()) {
        Report refused;
        for (const QString &refusal : plan.refusals)
            refused.failures.push_back({Failure::Step::Message, {}, refusal});
        return refused;
    }
    Executor executor(plan, project, settings, progress);
    // The folders first: a folder that cannot be made stops the run before
    // any old target is deleted.
    if (!executor.cdFolderThere() || !executor.createFolders() || !executor.deleteTargets())
        return executor.report;
    executor.copyGroups();
    if (!executor.cdFolderThere())
        return executor.report;
    executor.rebaseDataFileCopies();
    // What is there but cannot be copied is reported, not passed over; a
    // file two windows name, once.
    QStringList notRegular;
    for (const SourceLine &line : plan.sources) {
        if (line.notRegular && !notRegular.contains(line.path))
            notRegular << line.path;
    }
    for (const QString &path : notRegular)
        executor.report.failures.push_back({Failure::Step::Copy, path, Platform::notRegularReason()});
    executor.rewriteCopies();
    if (!executor.cdFolderThere())
        return executor.report;
    executor.writeAutorun(autorun);
    executor.renameProject();
    executor.writeCollectedData();
    return executor.report;
}

} // namespace Generation
