#include "safeextract.h"

#include <systemreasons.h>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <mutex>
#include <thread>
#include <utility>

namespace ZipFormat {

namespace {

bool isDriveLetter(std::string_view part)
{
    return part.size() >= 2 && part[1] == ':'
           && ((part[0] >= 'A' && part[0] <= 'Z') || (part[0] >= 'a' && part[0] <= 'z'));
}

bool writeAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string temporaryName(const std::string &name)
{
    thread_local std::mt19937 random{std::random_device{}()};
    std::string temporary(1, '.');
    temporary.append(name, 0, 200);
    temporary.append(".").append(std::to_string(random() % 1000000)).append(".part");
    return temporary;
}

// "name: reason" of the call that just failed; errno is read before
// anything else can change it.
std::string withReason(const std::string &name)
{
    const int error = errno;
    return name + ": " + Platform::systemReason(error);
}

// The route of the writes of the file or folder named by the first count
// parts: one for each name, whatever the case of its ASCII letters, as a
// stick that ignores letter case takes "A.TXT" and "a.txt" for one file.
std::size_t routeOf(const std::vector<std::string> &parts, std::size_t count)
{
    std::string folded;
    for (std::size_t i = 0; i < count; ++i)
        folded.append(parts[i]).push_back('/');
    for (char &c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return std::hash<std::string>{}(folded);
}

// Whether new files in folder can be nameless until complete: only local
// file systems make them, and only they are written side by side. A FUSE
// daemon (a FAT stick) or a network share is asked one file at a time.
bool makesNamelessFiles(int folder)
{
#ifdef O_TMPFILE
    const int probe = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (probe >= 0)
        ::close(probe);
    return probe >= 0;
#else
    return false;
#endif
}

} // namespace

std::vector<std::string> safeNameParts(std::string_view storedName)
{
    if (storedName.empty() || storedName.find('\0') != std::string_view::npos)
        return {};
    // A name the system could not reach by path is refused before one
    // folder of it is made (40,000 bytes of "b/" would be 20,000 folders).
    if (storedName.size() >= PATH_MAX)
        return {};
    if (storedName.front() == '/' || storedName.front() == '\\')
        return {}; // absolute and UNC names
    std::vector<std::string> parts;
    std::string part;
    auto finish = [&]() {
        if (!part.empty() && part != ".")
            parts.push_back(part);
        part.clear();
    };
    for (const char c : storedName) {
        if (c == '/' || c == '\\')
            finish();
        else
            part += c;
    }
    finish();
    if (parts.empty() || isDriveLetter(parts.front()))
        return {};
    for (const std::string &p : parts) {
        if (p == "..")
            return {};
    }
    return parts;
}

// A folder below the target, open while the extractor or a write aside
// needs it.
struct SafeExtractor::Folder
{
    explicit Folder(int descriptor) : fd(descriptor) {}
    ~Folder() { ::close(fd); }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;
    const int fd;
};

// The threads of the writes aside, each with a queue of its own. A write
// goes to the queue its route picks, so the writes of one name (one route)
// are done in the order given; a full queue makes the caller wait, which
// bounds the memory the contents take. A sleeping helper is woken once a
// few writes wait for it, rather than for each one.
class SafeExtractor::Helpers
{
public:
    using Job = std::function<Outcome()>;

    explicit Helpers(unsigned count) : m_lanes(count)
    {
        for (Lane &lane : m_lanes)
            lane.thread = std::thread([&lane] { work(lane); });
    }
    ~Helpers()
    {
        for (Lane &lane : m_lanes) {
            {
                const std::lock_guard lock(lane.mutex);
                lane.stopping = true;
            }
            lane.wake.notify_one();
            lane.thread.join();
        }
    }

    void add(std::size_t route, Job job)
    {
        Lane &lane = laneOf(route);
        std::unique_lock lock(lane.mutex);
        waitFor(lane, lock, [&] { return lane.waiting.size() < LaneDepth; });
        lane.waiting.push_back({route, std::move(job)});
        if (lane.helperSleeps && lane.waiting.size() >= WakeBatch)
            lane.wake.notify_one();
    }

    // Waits until the writes of route given so far are done.
    void settle(std::size_t route)
    {
        Lane &lane = laneOf(route);
        std::unique_lock lock(lane.mutex);
        waitFor(lane, lock, [&] {
            return (!lane.busy || lane.busyRoute != route)
                   && std::none_of(lane.waiting.begin(), lane.waiting.end(),
                                   [&](const Waiting &write) { return write.route == route; });
        });
    }

    // Waits until every write given so far is done.
    void settle()
    {
        for (Lane &lane : m_lanes) {
            std::unique_lock lock(lane.mutex);
            waitFor(lane, lock, [&] { return lane.waiting.empty() && !lane.busy; });
        }
    }

    std::vector<Outcome> take()
    {
        std::vector<Outcome> outcomes;
        for (Lane &lane : m_lanes) {
            const std::lock_guard lock(lane.mutex);
            std::move(lane.done.begin(), lane.done.end(), std::back_inserter(outcomes));
            lane.done.clear();
        }
        return outcomes;
    }

private:
    static constexpr std::size_t LaneDepth = 64;
    static constexpr std::size_t WakeBatch = 16;

    struct Waiting
    {
        std::size_t route;
        Job job;
    };

    struct Lane
    {
        std::mutex mutex;
        std::condition_variable wake;    // the helper: writes wait, or the end
        std::condition_variable changed; // the caller: a write done
        std::deque<Waiting> waiting;
        std::vector<Outcome> done;
        bool busy = false;
        std::size_t busyRoute = 0;
        bool helperSleeps = false;
        bool callerWaits = false;
        bool stopping = false;
        std::thread thread;
    };

    Lane &laneOf(std::size_t route) { return m_lanes[route % m_lanes.size()]; }

    // Waits on the lane until ready, its helper woken for what waits.
    template<typename Ready>
    static void waitFor(Lane &lane, std::unique_lock<std::mutex> &lock, Ready ready)
    {
        if (ready())
            return;
        if (lane.helperSleeps)
            lane.wake.notify_one();
        lane.callerWaits = true;
        lane.changed.wait(lock, ready);
        lane.callerWaits = false;
    }

    static void work(Lane &lane)
    {
        std::unique_lock lock(lane.mutex);
        for (;;) {
            lane.helperSleeps = true;
            lane.wake.wait(lock, [&] { return !lane.waiting.empty() || lane.stopping; });
            lane.helperSleeps = false;
            if (lane.waiting.empty())
                return;
            const Waiting write = std::move(lane.waiting.front());
            lane.waiting.pop_front();
            lane.busy = true;
            lane.busyRoute = write.route;
            lock.unlock();
            Outcome outcome = write.job();
            lock.lock();
            lane.busy = false;
            lane.done.push_back(std::move(outcome));
            if (lane.callerWaits)
                lane.changed.notify_one();
        }
    }

    std::vector<Lane> m_lanes;
};

SafeExtractor::SafeExtractor(const std::string &targetFolder, unsigned helpers)
{
    if (targetFolder.empty() || targetFolder.front() != '/') {
        m_error = "folder docelowy nie jest ścieżką bezwzględną";
        return;
    }
    m_rootLength = targetFolder.size();
    m_rootFd = ::open(targetFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_rootFd < 0)
        m_error = Platform::systemReason(errno);
    else if (helpers > 0 && makesNamelessFiles(m_rootFd))
        m_helpers = std::make_unique<Helpers>(helpers);
}

SafeExtractor::~SafeExtractor()
{
    m_helpers.reset();
    m_cachedFolder.reset();
    if (m_rootFd >= 0)
        ::close(m_rootFd);
}

void SafeExtractor::settle(const std::vector<std::string> &parts, std::size_t count)
{
    if (m_helpers)
        m_helpers->settle(routeOf(parts, count));
}

bool SafeExtractor::withinPathLimit(const std::vector<std::string> &parts)
{
    std::size_t length = m_rootLength;
    for (const std::string &part : parts)
        length += 1 + part.size();
    if (length < PATH_MAX)
        return true;
    m_error = "nazwa dłuższa, niż pozwala system";
    return false;
}

const std::shared_ptr<SafeExtractor::Folder> &SafeExtractor::parentFolder(const std::vector<std::string> &parts,
                                                                          bool create)
{
    static const std::shared_ptr<Folder> none;
    if (!withinPathLimit(parts))
        return none;
    const auto folderEnd = parts.end() - 1;
    if (m_cachedFolder && std::equal(parts.begin(), folderEnd, m_cachedParts.begin(), m_cachedParts.end()))
        return m_cachedFolder;
    int folder = ::dup(m_rootFd);
    for (std::size_t i = 0; folder >= 0 && i + 1 < parts.size(); ++i) {
        const char *part = parts[i].c_str();
        constexpr int Flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        int next = ::openat(folder, part, Flags);
        if (next < 0 && errno == ENOENT && create) {
            // A file of that name given before is on disk first, as it
            // would be one by one.
            settle(parts, i + 1);
            if (::mkdirat(folder, part, 0777) == 0 || errno == EEXIST)
                next = ::openat(folder, part, Flags);
        }
        if (next < 0)
            m_error = withReason(parts[i]);
        ::close(folder);
        folder = next;
    }
    if (folder < 0)
        return none;
    m_cachedFolder = std::make_shared<Folder>(folder);
    m_cachedParts.assign(parts.begin(), folderEnd);
    return m_cachedFolder;
}

SafeExtractor::Status SafeExtractor::makeFolder(std::string_view storedName)
{
    std::vector<std::string> parts = safeNameParts(storedName);
    if (parts.empty() || !isOpen()) {
        m_error = "niedozwolona nazwa";
        return Status::Refused;
    }
    parts.push_back("."); // open every part as a folder
    return parentFolder(parts, true) ? Status::Written : Status::Refused;
}

bool SafeExtractor::fileExists(std::string_view storedName, std::time_t *modified)
{
    const std::vector<std::string> parts = safeNameParts(storedName);
    if (parts.empty() || !isOpen())
        return false;
    settle(parts, parts.size());
    const std::shared_ptr<Folder> &folder = parentFolder(parts, false);
    struct stat info {};
    if (!folder || ::fstatat(folder->fd, parts.back().c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (modified)
        *modified = info.st_mtime;
    return S_ISREG(info.st_mode);
}

int SafeExtractor::createContentFile(int folder, const std::string &name, std::string &temporary)
{
    temporary.clear();
#ifdef O_TMPFILE
    // Linked under its name later through its descriptor's entry, which
    // must be there to fall back on.
    static const bool canBeLinked = ::access("/proc/self/fd", X_OK) == 0;
    if (m_namelessFiles && canBeLinked) {
        const int fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
            return fd;
        m_namelessFiles = false;
    }
#endif
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = temporaryName(name);
        const int fd = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool SafeExtractor::linkNameless(int fd, int folder, const std::string &name)
{
    // Straight from the descriptor where the system lets its opener do
    // that, else through its entry under /proc.
    if (m_linkByDescriptor) {
        if (::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0)
            return true;
        if (errno != ENOENT && errno != EPERM)
            return false;
        m_linkByDescriptor = false;
    }
    const std::string entry = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, entry.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

SafeExtractor::Status SafeExtractor::publish(int folder, int &fd, std::string &temporary, const std::string &name,
                                             bool overwrite, std::string &error)
{
    // A new name: the nameless file is linked there, and a link never
    // replaces what appeared meanwhile. Only local file systems make
    // nameless files, and they report nothing at the close; should one,
    // the file goes again.
    if (temporary.empty()) {
        if (linkNameless(fd, folder, name)) {
            if (::close(std::exchange(fd, -1)) == 0)
                return Status::Written;
            error = withReason(name);
            ::unlinkat(folder, name.c_str(), 0);
            return Status::Failed;
        }
        if (errno != EEXIST) {
            error = withReason(name);
            return Status::Failed;
        }
    }
    struct stat existing {};
    const bool exists = ::fstatat(folder, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        error = "istnieje już folder o tej nazwie";
        return Status::Refused;
    }
    if (exists && !overwrite)
        return Status::Skipped;
    // A file to replace: the complete new one has a temporary name, which
    // the rename moves over it (over a link of that name itself, never
    // what it points to).
    for (int attempt = 0; temporary.empty() && attempt < 100; ++attempt) {
        const std::string candidate = temporaryName(name);
        if (linkNameless(fd, folder, candidate))
            temporary = candidate;
        else if (errno != EEXIST)
            break;
    }
    // Closed first: a network share reports a write it could not make at
    // the close.
    if (temporary.empty() || ::close(std::exchange(fd, -1)) != 0
        || ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        error = withReason(name);
        return Status::Failed;
    }
    temporary.clear();
    return Status::Written;
}

SafeExtractor::Status SafeExtractor::writeInto(int folder, const std::string &name, const Producer &produce,
                                               bool overwrite, std::time_t mtime, std::string &error)
{
    std::string temporary;
    int fd = createContentFile(folder, name, temporary);
    if (fd < 0) {
        error = withReason(name);
        return Status::Failed;
    }
    bool writeFailed = false;
    const bool complete = produce([&](const char *data, std::size_t size) {
        if (!writeAll(fd, data, size)) {
            error = withReason(name);
            writeFailed = true;
            return false;
        }
        return true;
    });
    Status status = complete && !writeFailed ? Status::Written : writeFailed ? Status::Failed : Status::Cancelled;
    if (status == Status::Written && mtime != 0) {
        const struct timespec times[2] = {{mtime, 0}, {mtime, 0}};
        ::futimens(fd, times);
    }
    if (status == Status::Written)
        status = publish(folder, fd, temporary, name, overwrite, error);
    // A nameless file that got no name goes with its descriptor.
    if (fd >= 0)
        ::close(fd);
    if (!temporary.empty())
        ::unlinkat(folder, temporary.c_str(), 0);
    return status;
}

SafeExtractor::Status SafeExtractor::writeFile(std::string_view storedName, const Producer &produce, bool overwrite,
                                               std::time_t mtime)
{
    const std::vector<std::string> parts = safeNameParts(storedName);
    if (parts.empty() || !isOpen()) {
        m_error = "niedozwolona nazwa";
        return Status::Refused;
    }
    settle(parts, parts.size());
    const std::shared_ptr<Folder> &folder = parentFolder(parts, true);
    if (!folder)
        return Status::Refused;
    const std::string &name = parts.back();
    // A file kept is known before its content is made; one replaced only
    // when its name is taken, so a new file costs no look-up of its own.
    if (!overwrite) {
        struct stat existing {};
        if (::fstatat(folder->fd, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
            if (!S_ISDIR(existing.st_mode))
                return Status::Skipped;
            m_error = "istnieje już folder o tej nazwie";
            return Status::Refused;
        }
    }
    return writeInto(folder->fd, name, produce, overwrite, mtime, m_error);
}

void SafeExtractor::writeFileAside(std::string_view storedName, std::string content, bool overwrite,
                                   std::time_t mtime, std::size_t tag)
{
    const std::vector<std::string> parts = safeNameParts(storedName);
    if (!m_helpers || parts.empty()) {
        const Status status = writeFile(storedName, [&](const Writer &write) { return write(content.data(), content.size()); },
                                        overwrite, mtime);
        m_outcomes.push_back({tag, status, m_error});
        return;
    }
    std::shared_ptr<Folder> folder = parentFolder(parts, true);
    if (!folder) {
        m_outcomes.push_back({tag, Status::Refused, m_error});
        return;
    }
    m_helpers->add(routeOf(parts, parts.size()),
                   [this, folder = std::move(folder), name = parts.back(), content = std::move(content), overwrite,
                    mtime, tag] {
                       Outcome outcome{tag, Status::Failed, {}};
                       const auto produce = [&](const Writer &write) { return write(content.data(), content.size()); };
                       outcome.status = writeInto(folder->fd, name, produce, overwrite, mtime, outcome.error);
                       return outcome;
                   });
}

std::vector<SafeExtractor::Outcome> SafeExtractor::takeOutcomes(bool wait)
{
    std::vector<Outcome> outcomes = std::exchange(m_outcomes, {});
    if (m_helpers) {
        if (wait)
            m_helpers->settle();
        std::vector<Outcome> done = m_helpers->take();
        outcomes.insert(outcomes.end(), std::make_move_iterator(done.begin()), std::make_move_iterator(done.end()));
    }
    return outcomes;
}

} // namespace ZipFormat
