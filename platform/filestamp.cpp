#include "filestamp.h"

#include "safefile.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <optional>

#include <sys/stat.h>
#include <time.h>

namespace Platform {
namespace {

// FAT keeps times in steps of 2 s, and a change within the step leaves the
// time as it was. A file that had changed less than this before a look may
// so change again with the same look.
constexpr qint64 kTimeStepNs = 3'000'000'000;

qint64 nanoseconds(const struct timespec &time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

std::atomic<qint64> g_clockShift = 0; // stamps may be taken on any thread

qint64 now()
{
    struct timespec time {};
    ::clock_gettime(CLOCK_REALTIME, &time);
    return nanoseconds(time) + g_clockShift;
}

struct Status {
    FileLook look;
    bool regular = false;
};

std::optional<Status> statusOf(const QString &path)
{
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    Status result;
    result.look.id = identityOf(status);
    result.look.size = qint64(status.st_size);
    result.look.modifiedNs = nanoseconds(status.st_mtim);
    result.look.changedNs = nanoseconds(status.st_ctim);
    result.regular = S_ISREG(status.st_mode);
    return result;
}

QByteArray digestOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

void setDigest(FileStamp &stamp, const QByteArray &digest, qint64 size)
{
    stamp.size = size;
    stamp.digest = digest;
    // Bytes of another size than the file had at the look: it changed
    // while they were read, and the look tells nothing of them.
    if (size != stamp.look.size)
        stamp.lookProves = false;
}

// The digest of the regular file's content when it holds exactly size
// bytes; empty when it cannot be read or holds more or less.
QByteArray digestOfFile(const QString &path, qint64 size)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 read = 0;
    const auto feed = [&](QByteArrayView block) {
        hash.addData(block);
        read += block.size();
        return true;
    };
    if (!readRegularFileInBlocks(path, size, feed).ok() || read != size)
        return {};
    return hash.result();
}

} // namespace

void shiftStampClock(qint64 ns)
{
    g_clockShift = ns;
}

bool lookProvesContent(const FileLook &look, qint64 takenNs)
{
    return takenNs - std::max(look.modifiedNs, look.changedNs) >= kTimeStepNs;
}

bool FileStamp::sameContent(const FileStamp &other) const
{
    if (!exists || !other.exists)
        return exists == other.exists;
    return !digest.isEmpty() && size == other.size && digest == other.digest;
}

FileStamp stampBeforeRead(const QString &path)
{
    const qint64 taken = now();
    const std::optional<Status> status = statusOf(path);
    FileStamp stamp;
    if (!status)
        return stamp;
    stamp.exists = true;
    stamp.look = status->look;
    stamp.lookProves = status->regular && lookProvesContent(status->look, taken);
    return stamp;
}

void setContent(FileStamp &stamp, QByteArrayView bytes)
{
    setDigest(stamp, digestOf(bytes), bytes.size());
}

ReadStamper::ReadStamper(const QString &path)
    : m_stamp(stampBeforeRead(path))
{
}

void ReadStamper::add(QByteArrayView block)
{
    m_digest.addData(block);
    m_size += block.size();
}

FileStamp ReadStamper::stamp() const
{
    FileStamp stamp = m_stamp;
    setDigest(stamp, m_digest.resultView().toByteArray(), m_size);
    return stamp;
}

FileStamp stampAfterWrite(const QString &path)
{
    FileStamp stamp;
    stamp.exists = true;
    if (const std::optional<Status> status = statusOf(path))
        stamp.look = status->look;
    return stamp;
}

bool changedSince(const QString &path, const FileStamp &stamp)
{
    const std::optional<Status> status = statusOf(path);
    if (!status)
        return false;
    if (!stamp.exists || !status->regular || stamp.digest.isEmpty())
        return true;
    if (status->look.size != stamp.size)
        return true;
    if (stamp.lookProves && status->look == stamp.look)
        return false;
    const QByteArray digest = digestOfFile(path, stamp.size);
    return digest.isEmpty() || digest != stamp.digest;
}

} // namespace Platform
