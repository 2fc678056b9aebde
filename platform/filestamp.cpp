#include "filestamp.h"

#include <QFile>

#include <sys/stat.h>

namespace Platform {

FileStamp stampOf(const QString &path)
{
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    FileStamp stamp;
    stamp.exists = true;
    stamp.id = identityOf(status);
    stamp.size = qint64(status.st_size);
    stamp.modifiedNs = qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return stamp;
}

bool changedSince(const QString &path, const FileStamp &stamp)
{
    const FileStamp now = stampOf(path);
    return now.exists && now != stamp;
}

} // namespace Platform
