#include "fileopengine.h"

#include "fileidentity.h"
#include "folderwrites.h"
#include "safefile.h"
#include "systemerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using Answer = FileOpCallbacks::Answer;

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

using Platform::existsOrLink;
using Platform::lookAt;
using Platform::PathLook;

// What failed, with the system's reason after the message, so a full disk
// reads as one; the reason is kept apart too, for callers that sort
// failures by it. Empty when nothing failed.
struct Failure {
    Failure() = default;
    Failure(const QString &message) : error(message) {}
    Failure(const QString &message, const QString &why)
        : error(why.isEmpty() ? message : message + QStringLiteral(": ") + why), reason(why)
    {
    }
    bool failed() const { return !error.isEmpty(); }
    QString error;
    QString reason;
};

void setFailure(FileOpItem &item, const Failure &failure)
{
    item.error = failure.error;
    item.reason = failure.reason;
}

// Makes folder with the folders above it.
Failure makeFolder(const QString &folder)
{
    if (const int error = Platform::makeFolders(folder))
        return {QStringLiteral("nie można utworzyć folderu „%1”").arg(folder), Platform::systemErrorText(error)};
    return {};
}

bool isMask(const QString &name)
{
    return name.contains(u'*') || name.contains(u'?');
}

// The entries of a folder matching a mask; "*.*" matches every name, as
// it always has, dotted or not.
QStringList expandMask(const QString &pattern, bool filesOnly)
{
    const QFileInfo info(pattern);
    QString mask = info.fileName();
    if (mask == u"*.*")
        mask = QStringLiteral("*");
    const QRegularExpression match(QRegularExpression::wildcardToRegularExpression(mask),
                                   QRegularExpression::CaseInsensitiveOption);
    QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    if (!filesOnly)
        filters |= QDir::Dirs;
    QStringList names;
    const QDir folder = info.dir();
    for (const QString &entry : folder.entryList(filters, QDir::Name)) {
        if (match.match(entry).hasMatch())
            names.append(folder.filePath(entry));
    }
    return names;
}

// Each source named, with a literal name that does not exist kept so it is
// reported.
QStringList expandSources(const QStringList &names, bool filesOnly)
{
    QStringList sources;
    for (const QString &name : names) {
        if (name.isEmpty())
            continue;
        if (isMask(name) && !existsOrLink(name))
            sources += expandMask(name, filesOnly);
        else
            sources.append(name);
    }
    return sources;
}

bool inside(const QString &folder, const QString &path)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    QString parent = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    return !root.isEmpty() && (parent == root || parent.startsWith(root + u'/'));
}

// A free name beside a taken one: "name (2).ext", "name (3).ext", ...
QString freeName(const QString &taken)
{
    const QFileInfo info(taken);
    const QString base = info.isDir() || info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    const QString suffix = info.isDir() || info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int n = 2;; ++n) {
        const QString candidate = info.dir().filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
        if (!existsOrLink(candidate))
            return candidate;
    }
}

// Whether source can be copied to target; replace tells that the target is
// taken, so the copy may replace it only once whole.
Failure checkFileCopy(const QString &source, const QString &target, const PathLook &sourceLook, bool &replace)
{
    // Told without the source's name, which its item carries already.
    if (!sourceLook.isRegular()) {
        Failure notRegular(Platform::notRegularReason());
        notRegular.reason = notRegular.error;
        return notRegular;
    }
    // Looked at again: the target may have been renamed or its folder made.
    const PathLook targetLook = lookAt(target);
    if (sourceLook.sameFileAs(targetLook))
        return QStringLiteral("nie można skopiować pliku na niego samego");
    if (!Platform::isReadable(source)) {
        const int error = errno;
        return {QStringLiteral("nie można odczytać"), Platform::systemErrorText(error)};
    }
    replace = targetLook.taken;
    return {};
}

// A full disk leaves no half copy that counts as done; the kernel copies.
// A new name is written in place, a taken one replaced only when whole.
Failure copyBytes(const QString &source, const QString &target, bool replace)
{
    const Platform::WriteResult copied =
        replace ? Platform::copyWholeFile(source, target) : Platform::copyToNewFile(source, target);
    if (!copied.ok())
        return {QStringLiteral("nie można zapisać „%1”").arg(target), copied.reason};
    return {};
}

Failure copyFile(const QString &source, const QString &target, const PathLook &sourceLook)
{
    bool replace = false;
    if (const Failure refused = checkFileCopy(source, target, sourceLook, replace); refused.failed())
        return refused;
    return copyBytes(source, target, replace);
}

// Copies of files written on a few helper threads, each copy as soon as a
// helper is free; start() waits while all are busy, finish() until all are
// done. Whatever a copy reports is its own item's.
class SideBySideCopies
{
public:
    explicit SideBySideCopies(int helpers)
        : m_threads(size_t(helpers))
    {
        for (std::thread &helper : m_threads)
            helper = std::thread([this] { work(); });
    }
    ~SideBySideCopies() { finish(); }

    void start(std::function<void()> copy)
    {
        std::unique_lock lock(m_mutex);
        m_helperFree.wait(lock, [this] { return m_waiting.size() + m_busy < m_threads.size(); });
        m_waiting.push_back(std::move(copy));
        m_copyWaiting.notify_one();
    }
    void finish()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_finishing = true;
        }
        m_copyWaiting.notify_all();
        for (std::thread &helper : m_threads) {
            if (helper.joinable())
                helper.join();
        }
    }

private:
    void work()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_copyWaiting.wait(lock, [this] { return !m_waiting.empty() || m_finishing; });
            if (m_waiting.empty())
                return;
            const std::function<void()> copy = std::move(m_waiting.front());
            m_waiting.pop_front();
            ++m_busy;
            lock.unlock();
            copy();
            lock.lock();
            --m_busy;
            m_helperFree.notify_one();
        }
    }

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_copyWaiting; // wakes a helper
    std::condition_variable m_helperFree;  // wakes start()
    std::deque<std::function<void()>> m_waiting;
    size_t m_busy = 0;
    bool m_finishing = false;
};

// Below this size making a file's name costs more than its bytes, and names
// made side by side in one folder wait for each other.
constexpr qint64 SideBySideFrom = 256 * 1024;

class Runner
{
public:
    Runner(const FileOpRequest &request, const FileOpCallbacks &callbacks)
        : m_request(request)
        , m_callbacks(callbacks)
    {
    }

    FileOpOutcome run();

private:
    bool has(TFileOpFlag flag) const { return m_request.flags.testFlag(flag); }
    Answer ask(const QString &question);
    std::vector<FileOpItem> planTargets(const QStringList &sources);
    bool confirmDelete(int count);
    void transfer(FileOpItem &item, const PathLook &source);
    void remove(FileOpItem &item);
    bool prepareTarget(FileOpItem &item, const PathLook &source);
    bool copiesSideBySide() const;
    void startCopy(FileOpItem &item, const PathLook &source);
    Failure copyTree(const QString &source, const QString &target, const PathLook &sourceLook);
    Failure moveTree(const QString &source, const QString &target);
    static Failure removeTree(const QString &path);

    const FileOpRequest &m_request;
    const FileOpCallbacks &m_callbacks;
    FileOpOutcome m_outcome;
    QString m_folderSeen; // the last target folder found or made; most items share it
    std::unique_ptr<SideBySideCopies> m_copies; // when files are copied side by side
};

Answer Runner::ask(const QString &question)
{
    const Answer answer = m_callbacks.confirm ? m_callbacks.confirm(question) : Answer::Yes;
    if (answer == Answer::Cancel)
        m_outcome.aborted = true;
    return answer;
}

// Pairs sources with targets: one target each with MultiDestFiles or a
// rename, else everything into one folder, or one file to a new name.
std::vector<FileOpItem> Runner::planTargets(const QStringList &sources)
{
    std::vector<FileOpItem> items;
    const QStringList &to = m_request.to;
    const bool paired = m_request.operation == foRename || has(fofMultiDestFiles);
    for (int i = 0; i < sources.size(); ++i) {
        FileOpItem item;
        item.source = sources[i];
        if (m_request.operation == foDelete) {
        } else if (paired) {
            if (i < to.size()) {
                const QFileInfo target(to[i]);
                item.target = target.isRelative() ? QFileInfo(sources[i]).dir().filePath(to[i]) : to[i];
            } else {
                item.error = QStringLiteral("brak nazwy docelowej");
            }
        } else if (to.isEmpty() || to.first().isEmpty()) {
            item.error = QStringLiteral("brak nazwy docelowej");
        } else if (sources.size() > 1 || QFileInfo(to.first()).isDir()) {
            item.target = QDir(to.first()).filePath(QFileInfo(sources[i]).fileName());
        } else {
            item.target = to.first();
        }
        items.push_back(item);
    }
    return items;
}

bool Runner::confirmDelete(int count)
{
    if (has(fofNoConfirmation) || count == 0)
        return true;
    const QString question = count == 1 ? QStringLiteral("Czy na pewno chcesz usunąć „%1”?").arg(m_request.from.first())
                                        : QStringLiteral("Czy na pewno chcesz usunąć te elementy (%1)?").arg(count);
    if (ask(question) == Answer::Yes)
        return true;
    m_outcome.aborted = true;
    return false;
}

// Without questions or new names, the items of a copy that are
// independent do not wait for each other.
bool Runner::copiesSideBySide() const
{
    return m_request.operation == foCopy && m_request.filesAtOnce > 1 && has(fofNoConfirmation)
           && !has(fofRenameOnCollision);
}

FileOpOutcome Runner::run()
{
    // Helpers write into the items: none is added or moved from here on.
    std::vector<FileOpItem> items = planTargets(expandSources(m_request.from, has(fofFilesOnly)));
    if (m_request.operation == foDelete && !confirmDelete(int(items.size())))
        return m_outcome;
    if (copiesSideBySide())
        m_copies = std::make_unique<SideBySideCopies>(m_request.filesAtOnce);
    size_t handled = 0;
    for (; handled < items.size(); ++handled) {
        if (m_callbacks.progress && !m_callbacks.progress(int(handled), int(items.size()), items[handled].source))
            m_outcome.aborted = true;
        if (m_outcome.aborted)
            break;
        FileOpItem &item = items[handled];
        const PathLook source = item.error.isEmpty() ? lookAt(item.source) : PathLook{};
        if (item.error.isEmpty() && !source.taken)
            item.error = QStringLiteral("nie istnieje");
        if (item.error.isEmpty()) {
            if (m_request.operation == foDelete)
                remove(item);
            else
                transfer(item, source);
        }
    }
    // The items are whole once their copies are.
    if (m_copies)
        m_copies->finish();
    m_outcome.items = QList<FileOpItem>(items.begin(), items.begin() + qsizetype(handled));
    return m_outcome;
}

void Runner::remove(FileOpItem &item)
{
    if (has(fofAllowUndo)) {
        if (!QFile::moveToTrash(item.source))
            item.error = QStringLiteral("nie można przenieść do kosza");
        return;
    }
    setFailure(item, removeTree(item.source));
}

// Settles a taken or missing target before a copy or move; false when the
// item is not to be carried out.
bool Runner::prepareTarget(FileOpItem &item, const PathLook &source)
{
    const PathLook target = lookAt(item.target);
    const bool self = source.sameFileAs(target);
    if (self && !has(fofRenameOnCollision) && m_request.operation != foRename) {
        item.error = QStringLiteral("nie można skopiować pliku na niego samego");
        return false;
    }
    if (source.isDir() && inside(item.source, item.target)) {
        item.error = QStringLiteral("folder nie może trafić do samego siebie");
        return false;
    }
    if (target.taken && !(self && m_request.operation == foRename)) {
        if (has(fofRenameOnCollision)) {
            item.target = freeName(item.target);
        } else if (!has(fofNoConfirmation)) {
            const Answer answer = ask(QStringLiteral("„%1” już istnieje. Czy zastąpić?").arg(item.target));
            if (answer != Answer::Yes) {
                item.skipped = answer == Answer::No;
                item.error = answer == Answer::No ? QString() : QStringLiteral("przerwano");
                return false;
            }
        }
    }
    const QString folder = QFileInfo(item.target).absolutePath();
    if (folder != m_folderSeen && !QFileInfo(folder).isDir()) {
        if (!has(fofNoConfirmMkDir) && !has(fofNoConfirmation)
            && ask(QStringLiteral("Folder „%1” nie istnieje. Czy go utworzyć?").arg(folder)) != Answer::Yes) {
            item.skipped = !m_outcome.aborted;
            item.error = m_outcome.aborted ? QStringLiteral("przerwano") : QString();
            return false;
        }
        setFailure(item, makeFolder(folder));
        if (!item.error.isEmpty())
            return false;
    }
    m_folderSeen = folder;
    return true;
}

void Runner::transfer(FileOpItem &item, const PathLook &source)
{
    if (!prepareTarget(item, source))
        return;
    if (m_request.operation != foCopy)
        setFailure(item, moveTree(item.source, item.target));
    else if (m_copies && source.isRegular() && source.size >= SideBySideFrom)
        startCopy(item, source);
    else
        setFailure(item, copyTree(item.source, item.target, source));
}

// Checked here, copied on a helper thread: the item is the helper's until
// the copies finish.
void Runner::startCopy(FileOpItem &item, const PathLook &source)
{
    bool replace = false;
    if (const Failure refused = checkFileCopy(item.source, item.target, source, replace); refused.failed()) {
        setFailure(item, refused);
        return;
    }
    m_copies->start([&item, replace] { setFailure(item, copyBytes(item.source, item.target, replace)); });
}

// Copies a file, or a folder with everything in it (merged into a folder
// of that name when there is one).
Failure Runner::copyTree(const QString &source, const QString &target, const PathLook &sourceLook)
{
    if (!sourceLook.isDir())
        return copyFile(source, target, sourceLook);
    // A linked folder is copied as the link, so a link back up the tree
    // cannot make the copy endless.
    if (sourceLook.link) {
        QFile::remove(target);
        if (QFile::link(QFileInfo(source).symLinkTarget(), target))
            return {};
        return QStringLiteral("nie można zapisać „%1”").arg(target);
    }
    if (const Failure error = makeFolder(target); error.failed())
        return error;
    const QDir folder(source);
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString &name : folder.entryList(all, QDir::Name)) {
        const QString entry = folder.filePath(name);
        const Failure error = copyTree(entry, QDir(target).filePath(name), lookAt(entry));
        if (error.failed())
            return error;
    }
    return {};
}

Failure Runner::moveTree(const QString &source, const QString &target)
{
    std::error_code error;
    if (!QFileInfo(target).isDir() || !QFileInfo(source).isDir()) {
        std::filesystem::rename(fsPath(source), fsPath(target), error);
        if (!error)
            return {};
    }
    // Another file system, or a folder merged into an existing one.
    const Failure copyError = copyTree(source, target, lookAt(source));
    return copyError.failed() ? copyError : removeTree(source);
}

Failure Runner::removeTree(const QString &path)
{
    std::error_code error;
    std::filesystem::remove_all(fsPath(path), error);
    if (!error)
        return {};
    return {QStringLiteral("nie można usunąć „%1”").arg(path), Platform::systemErrorText(error.value())};
}

} // namespace

bool FileOpOutcome::ok() const
{
    if (aborted)
        return false;
    for (const FileOpItem &item : items) {
        if (!item.error.isEmpty())
            return false;
    }
    return true;
}

FileOpOutcome runFileOperation(const FileOpRequest &request, const FileOpCallbacks &callbacks)
{
    return Runner(request, callbacks).run();
}
