#include "folderwrites.h"

#include "systemerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace Platform {
namespace {

// The folder itself, else the nearest one above it whose name exists; a
// file on the way ends the walk at that file.
QString nearestExisting(const QString &folder)
{
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo::exists(path)) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    return path;
}

} // namespace

WriteProbe probeWritable(const QString &folder)
{
    WriteProbe probe;
    probe.folder = nearestExisting(folder);
    QByteArray name = QFile::encodeName(QDir(probe.folder).filePath(QStringLiteral(".kalvora-probe-XXXXXX")));
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        probe.error = errno;
        probe.reason = systemErrorText(probe.error);
        return probe;
    }
    ::close(fd);
    ::unlink(name.constData());
    return probe;
}

int removeFile(const QString &path)
{
    return ::unlink(QFile::encodeName(path).constData()) == 0 ? 0 : errno;
}

int makeFolders(const QString &folder)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    if (!error || QFileInfo(folder).isDir())
        return 0;
    return error.value();
}

} // namespace Platform
