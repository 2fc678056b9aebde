// The unzip plug-in over libzip. The directory, the entry names and every
// write go through the shared zip code, so names are decoded and files are
// placed exactly as the runtime lists them.

#include "unzdll.h"

#include "archivedecoder.h"
#include "safeextract.h"
#include "zipdirectory.h"

#include <systemreasons.h>

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fnmatch.h>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#define UNZDLL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr std::int32_t PluginVersion = 160;
constexpr std::size_t ChunkSize = 256 * 1024;
// Files up to this size are decoded whole and written side by side: their
// names and inodes cost more than their bytes.
constexpr std::uint64_t AsideLimit = 64 * 1024;

// Message codes the plug-in reports besides the archive reader's ids.
enum Code : std::int32_t {
    BadRecord = 1,
    OpenFailed = 2,
    EntryRefused = 3,
    EntryFailed = 4,
    Cancelled = 5,
};

class Session
{
public:
    explicit Session(const UnzDll::ExecRecord &record) : m_record(record) {}
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    std::int32_t run();

private:
    bool report(std::int32_t action, std::int32_t code, std::int64_t size, const std::string &text = {});
    bool message(std::int32_t code, const std::string &text) { return report(UnzDll::MessageText, code, 0, text); }
    bool selected(const ZipFormat::Entry &entry) const;
    std::string targetName(const ZipFormat::Entry &entry) const;
    std::time_t entryTime(const ZipFormat::Entry &entry);
    bool extractEntry(zip_uint64_t index, const ZipFormat::Entry &entry);
    bool counted(const ZipFormat::Entry &entry, ZipFormat::SafeExtractor::Status status, const std::string &error);
    std::int32_t writtenAside(bool wait);
    bool testEntry(zip_uint64_t index, const ZipFormat::Entry &entry);
    bool copyEntry(zip_uint64_t index, const ZipFormat::Entry &entry, const ZipFormat::SafeExtractor::Writer &write);
    zip_t *libzip();
    bool readWithLibzip(zip_uint64_t index, const ZipFormat::Entry &entry, const ZipFormat::SafeExtractor::Writer &write);
    bool decoded(const ZipFormat::Entry &entry, const UnzipDecoder::Outcome &outcome);

    const UnzDll::ExecRecord &m_record;
    ZipFormat::SafeExtractor *m_target = nullptr;
    std::string m_path;
    const ZipFormat::Source *m_source = nullptr; // the archive file, for the decoders besides libzip
    const ZipFormat::Directory *m_directory = nullptr;
    std::int64_t m_shift = 0;
    UnzipDecoder::DirectDecoder m_direct;
    zip_t *m_libzip = nullptr;
    bool m_libzipOpened = false;
    bool m_cancelled = false;
    std::vector<char> m_buffer; // one for all entries
    // The entries' times by their DOS times: files packed together share
    // a few, and each conversion looks at the system's time zone file.
    std::unordered_map<std::uint32_t, std::time_t> m_times;
};

// libzip's reason in Polish: what went wrong, and the system's reason
// where it has one (a read from a pulled disc).
std::string libzipReason(const zip_error_t *error)
{
    std::string text;
    switch (zip_error_code_zip(error)) {
    case ZIP_ER_SEEK: text = "błąd przeszukiwania archiwum"; break;
    case ZIP_ER_READ: text = "błąd odczytu archiwum"; break;
    case ZIP_ER_CRC: text = "błąd CRC"; break;
    case ZIP_ER_OPEN: text = "nie udało się otworzyć archiwum"; break;
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: text = "błąd dekompresji"; break;
    case ZIP_ER_MEMORY: text = "brak pamięci"; break;
    case ZIP_ER_COMPNOTSUPP: text = "metoda kompresji nie jest obsługiwana"; break;
    case ZIP_ER_ENCRNOTSUPP: text = "metoda szyfrowania nie jest obsługiwana"; break;
    case ZIP_ER_EOF: text = "archiwum urywa się przed końcem danych"; break;
    case ZIP_ER_NOZIP: text = "to nie jest archiwum Zip"; break;
    case ZIP_ER_INCONS: text = "niespójna struktura archiwum"; break;
    case ZIP_ER_MULTIDISK: text = "archiwa wieloczęściowe nie są obsługiwane"; break;
    case ZIP_ER_NOPASSWD: text = "wpis jest zaszyfrowany, a nie podano hasła"; break;
    case ZIP_ER_WRONGPASSWD: text = "błędne hasło"; break;
    case ZIP_ER_CANCELLED: text = "operacja anulowana"; break;
    default: text = "błąd biblioteki zip nr " + std::to_string(zip_error_code_zip(error)); break;
    }
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0)
        text += ": " + Platform::systemReason(zip_error_code_system(error));
    return text;
}

bool Session::report(std::int32_t action, std::int32_t code, std::int64_t size, const std::string &text)
{
    if (!m_record.callback)
        return !m_cancelled;
    UnzDll::CallbackRecord callback;
    callback.caller = m_record.caller;
    callback.action = action;
    callback.errorCode = code;
    callback.sizeOrCount = size;
    std::strncpy(callback.text, text.c_str(), UnzDll::TextSize - 1);
    if (m_record.callback(&callback) == -1)
        m_cancelled = true;
    return !m_cancelled;
}

bool Session::selected(const ZipFormat::Entry &entry) const
{
    if (m_record.specCount <= 0 || !m_record.specs)
        return true;
    for (int i = 0; i < m_record.specCount; ++i) {
        const char *spec = m_record.specs[i].spec;
        if (!spec)
            continue;
        std::string pattern(spec);
        std::replace(pattern.begin(), pattern.end(), '/', '\\');
        if (::fnmatch(pattern.c_str(), entry.fileName.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0)
            return true;
    }
    return false;
}

std::string Session::targetName(const ZipFormat::Entry &entry) const
{
    if (m_record.directoryNames)
        return entry.fileName;
    const std::size_t slash = entry.fileName.find_last_of('\\');
    return slash == std::string::npos ? entry.fileName : entry.fileName.substr(slash + 1);
}

std::time_t localTime(std::uint32_t dosDateTime)
{
    const auto when = ZipFormat::decodeDosDateTime(dosDateTime);
    if (!when)
        return 0;
    std::tm parts{};
    parts.tm_year = when->year - 1900;
    parts.tm_mon = when->month - 1;
    parts.tm_mday = when->day;
    parts.tm_hour = when->hour;
    parts.tm_min = when->minute;
    parts.tm_sec = when->second;
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

std::time_t Session::entryTime(const ZipFormat::Entry &entry)
{
    const auto [known, added] = m_times.try_emplace(entry.dosDateTime());
    if (added)
        known->second = localTime(entry.dosDateTime());
    return known->second;
}

bool Session::readWithLibzip(zip_uint64_t index, const ZipFormat::Entry &entry,
                             const ZipFormat::SafeExtractor::Writer &write)
{
    zip_t *archive = libzip();
    if (!archive)
        return false;
    zip_file_t *file = zip_fopen_index(archive, index, 0);
    if (!file) {
        message(EntryFailed, entry.fileName + ": " + libzipReason(zip_get_error(archive)));
        return false;
    }
    m_buffer.resize(ChunkSize);
    bool ok = true;
    for (;;) {
        const zip_int64_t got = zip_fread(file, m_buffer.data(), m_buffer.size());
        if (got < 0) {
            message(EntryFailed, entry.fileName + ": " + libzipReason(zip_file_get_error(file)));
            ok = false;
            break;
        }
        if (got == 0)
            break;
        if (!write(m_buffer.data(), static_cast<std::size_t>(got))) {
            ok = false;
            break;
        }
    }
    zip_fclose(file);
    return ok;
}

bool Session::decoded(const ZipFormat::Entry &entry, const UnzipDecoder::Outcome &outcome)
{
    if (!outcome.ok && !outcome.error.empty())
        message(EntryFailed, entry.fileName + ": " + outcome.error);
    return outcome.ok;
}

bool Session::copyEntry(zip_uint64_t index, const ZipFormat::Entry &entry, const ZipFormat::SafeExtractor::Writer &write)
{
    // The data must be what the directory declares: an entry that writes
    // more is stopped before its surplus reaches the disk, one that writes
    // less fails; either way its file is removed.
    const std::uint64_t declared = entry.uncompressedSize();
    std::uint64_t written = 0;
    const auto checkedWrite = [&](const char *data, std::size_t size) {
        written += size;
        if (written > declared)
            return false;
        return write(data, size) && report(UnzDll::Progress, 0, static_cast<std::int64_t>(size));
    };
    // Stored and deflated entries are read straight from the file; what
    // this libzip cannot decode goes to libarchive, which decodes it or
    // names the method it refuses.
    bool ok = false;
    if (UnzipDecoder::DirectDecoder::decodes(entry))
        ok = decoded(entry, m_direct.decode(*m_source, m_shift, entry, checkedWrite));
    else if (UnzipDecoder::needsArchiveDecoder(entry)
             || !zip_compression_method_supported(static_cast<zip_int32_t>(entry.method()), 0))
        ok = decoded(entry, UnzipDecoder::decode(*m_source, m_shift, entry, m_record.password, checkedWrite));
    else
        ok = readWithLibzip(index, entry, checkedWrite);
    if ((ok || written > declared) && written != declared) {
        message(EntryFailed, entry.fileName + ": rozmiar danych (" + (written > declared ? "ponad " : "")
                                 + std::to_string(written) + " B) różni się od zapisanego w archiwum ("
                                 + std::to_string(declared) + " B)");
        ok = false;
    }
    return ok;
}

bool Session::testEntry(zip_uint64_t index, const ZipFormat::Entry &entry)
{
    return copyEntry(index, entry, [](const char *, std::size_t) { return true; });
}

// Whether the entry was extracted now; a small one is handed to the
// target's helpers instead, and writtenAside() counts it once written.
bool Session::extractEntry(zip_uint64_t index, const ZipFormat::Entry &entry)
{
    const std::string name = targetName(entry);
    const std::time_t time = entryTime(entry);
    bool overwrite = m_record.overwrite;
    // Only freshening and updating compare with the file on disk, which
    // waits for the writes aside before; a plain extraction finds an
    // existing file when it writes.
    const bool comparesTimes = m_record.update || m_record.freshen;
    if (comparesTimes) {
        std::time_t existingTime = 0;
        const bool exists = m_target->fileExists(name, &existingTime);
        if (m_record.freshen && !exists)
            return false;
        if (exists && time <= existingTime)
            return false;
        overwrite = overwrite || exists;
    }
    if (!comparesTimes && entry.uncompressedSize() <= AsideLimit) {
        std::string content;
        content.reserve(entry.uncompressedSize());
        const auto keep = [&](const char *data, std::size_t size) {
            content.append(data, size);
            return true;
        };
        if (copyEntry(index, entry, keep))
            m_target->writeFileAside(name, std::move(content), overwrite, time, index);
        return false;
    }
    const ZipFormat::SafeExtractor::Status status = m_target->writeFile(
        name, [&](const ZipFormat::SafeExtractor::Writer &write) { return copyEntry(index, entry, write); },
        overwrite, time);
    return counted(entry, status, m_target->error());
}

// Whether a write counts as a file extracted; says why one failed.
bool Session::counted(const ZipFormat::Entry &entry, ZipFormat::SafeExtractor::Status status, const std::string &error)
{
    using Status = ZipFormat::SafeExtractor::Status;
    if (status == Status::Refused)
        message(EntryRefused, entry.fileName + ": " + error);
    else if (status == Status::Failed)
        message(EntryFailed, error);
    return status == Status::Written;
}

// The files the target's helpers wrote since the last call (with wait, all
// handed to them), each that failed reported.
std::int32_t Session::writtenAside(bool wait)
{
    std::int32_t written = 0;
    for (const ZipFormat::SafeExtractor::Outcome &outcome : m_target->takeOutcomes(wait))
        written += counted(m_directory->entries[outcome.tag], outcome.status, outcome.error) ? 1 : 0;
    return written;
}

// Threads that write small files side by side: a few, leaving a core to
// the decoding.
unsigned helperCount()
{
    return std::min(4u, std::max(1u, std::thread::hardware_concurrency()) - 1);
}

zip_t *openArchive(const std::string &path, const ZipFormat::Directory &directory, std::string &error)
{
    // Data in front of an archive whose offsets were not moved: libzip
    // reads the archive from where it really starts.
    const std::int64_t start = std::max<std::int64_t>(directory.shift, 0);
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t *source = zip_source_file_create(path.c_str(), static_cast<zip_uint64_t>(start),
                                                  directory.end.usableEnd - start, &zipError);
    zip_t *archive = source ? zip_open_from_source(source, ZIP_RDONLY, &zipError) : nullptr;
    if (!archive) {
        error = libzipReason(&zipError);
        if (source)
            zip_source_free(source);
    }
    zip_error_fini(&zipError);
    return archive;
}

Session::~Session()
{
    if (m_libzip)
        zip_discard(m_libzip);
}

// libzip, opened at the first entry it decodes: reading its own directory
// costs a large archive of small files as much as their data.
zip_t *Session::libzip()
{
    if (std::exchange(m_libzipOpened, true))
        return m_libzip;
    std::string error;
    m_libzip = openArchive(m_path, *m_directory, error);
    if (!m_libzip) {
        message(OpenFailed, m_path + ": " + error);
        return nullptr;
    }
    if (zip_get_num_entries(m_libzip, 0) != static_cast<zip_int64_t>(m_directory->entries.size())) {
        message(OpenFailed, m_path + ": niespójny katalog archiwum");
        zip_discard(std::exchange(m_libzip, nullptr));
        return nullptr;
    }
    if (m_record.password && *m_record.password)
        zip_set_default_password(m_libzip, m_record.password);
    return m_libzip;
}

std::int32_t Session::run()
{
    if (m_record.version != UnzDll::RecordVersion || m_record.check != UnzDll::CheckValue || !m_record.zipName) {
        message(BadRecord, "Niewłaściwy rekord wywołania");
        return 0;
    }
    const std::string path = m_record.zipName;
    ZipFormat::SafeExtractor target(m_record.targetFolder ? m_record.targetFolder : "", m_record.test ? 0 : helperCount());
    if (!m_record.test && !target.isOpen()) {
        message(BadRecord, "Folder docelowy nie istnieje lub nie jest ścieżką bezwzględną");
        return 0;
    }
    m_target = &target;

    const ZipFormat::FileSource source(path);
    if (!source.isOpen()) {
        message(OpenFailed, path + ": nie udało się otworzyć archiwum");
        return 0;
    }
    const ZipFormat::Directory directory = ZipFormat::readDirectory(source);
    if (directory.error != 0) {
        message(directory.error, path + ": niewłaściwe archiwum Zip");
        return 0;
    }
    m_path = path;
    m_source = &source;
    m_directory = &directory;
    m_shift = directory.shift;

    std::vector<std::size_t> chosen;
    std::int64_t totalSize = 0;
    for (std::size_t i = 0; i < directory.entries.size(); ++i) {
        if (selected(directory.entries[i])) {
            chosen.push_back(i);
            totalSize += directory.entries[i].uncompressedSize();
        }
    }
    report(UnzDll::TotalFiles, 0, static_cast<std::int64_t>(chosen.size()));
    report(UnzDll::TotalSize, 0, totalSize);

    std::int32_t done = 0;
    for (const std::size_t i : chosen) {
        if (m_cancelled)
            break;
        const ZipFormat::Entry &entry = directory.entries[i];
        if (entry.isLink()) {
            message(EntryRefused, entry.fileName + ": dowiązania nie są rozpakowywane");
            continue;
        }
        if (entry.isFolder()) {
            if (m_record.directoryNames && !m_record.test
                && target.makeFolder(entry.fileName) != ZipFormat::SafeExtractor::Status::Written)
                message(EntryRefused, entry.fileName + ": " + target.error());
            continue;
        }
        if (!report(UnzDll::NewFile, 0, entry.uncompressedSize(), entry.fileName))
            break;
        const bool ok = m_record.test ? testEntry(i, entry) : extractEntry(i, entry);
        done += (ok ? 1 : 0) + writtenAside(false);
    }
    done += writtenAside(true);
    if (m_cancelled)
        message(Cancelled, "Operacja anulowana przez użytkownika");
    report(UnzDll::EndOfBatch, 0, 0);
    return done;
}

} // namespace

UNZDLL_EXPORT std::int32_t GetUnzDllVersion()
{
    return PluginVersion;
}

UNZDLL_EXPORT std::int32_t UnzDllExec(const UnzDll::ExecRecord *record)
{
    if (!record)
        return 0;
    Session session(*record);
    return session.run();
}
