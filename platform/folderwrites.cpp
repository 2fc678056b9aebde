#include "folderwrites.h"

#include "systemerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

const QString ProbeName = QStringLiteral(".kalvora-probe-XXXXXX");

QString absoluteClean(const QString &path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

QString parentOf(const QString &path)
{
    return QFileInfo(path).path();
}

bool isInOrBelow(const QString &base, const QString &path)
{
    return path == base || path.startsWith(base == QLatin1String("/") ? base : base + u'/');
}

// What a name is: nothing, a folder (after links), or in the way.
enum class Entry { Missing, Folder, InTheWay, LinkToNothing };

Entry entryAt(const QString &path, int &error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0) {
        // Not there either: below a file (the walk up finds it), or a name
        // too long (making it tells so).
        error = errno;
        return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG ? Entry::Missing : Entry::InTheWay;
    }
    if (::stat(name.constData(), &status) != 0) {
        error = errno;
        return error == ENOENT ? Entry::LinkToNothing : Entry::InTheWay;
    }
    error = S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
    return error == 0 ? Entry::Folder : Entry::InTheWay;
}

WriteProbe failed(const QString &folder, int error, bool making = false)
{
    return {folder, error, systemErrorText(error), making};
}

// Probe files left by a run killed between making and removing one.
void removeProbeLeftovers(const QString &folder)
{
    const QDir dir(folder);
    const QString pattern = QString(ProbeName).replace(QStringLiteral("XXXXXX"), QStringLiteral("??????"));
    for (const QString &name : dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks))
        ::unlink(QFile::encodeName(dir.filePath(name)).constData());
}

// Makes a file in folder and removes it again; the errno value on failure.
int tryFileIn(const QString &folder)
{
    QByteArray name = QFile::encodeName(QDir(folder).filePath(ProbeName));
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return errno;
    ::close(fd);
    ::unlink(name.constData());
    return 0;
}

} // namespace

WriteProbe probeWritable(const QString &folder, const QString &base)
{
    const QString target = absoluteClean(folder);
    const QString top = base.isEmpty() ? QStringLiteral("/") : absoluteClean(base);
    // The nearest name at or above the folder that is taken; the missing
    // ones below it are made.
    QStringList missing;
    QString path = target;
    int error = 0;
    Entry entry = entryAt(path, error);
    while (entry == Entry::Missing) {
        if (path == top || !isInOrBelow(top, path))
            return failed(path, ENOENT);
        missing.prepend(path);
        path = parentOf(path);
        entry = entryAt(path, error);
    }
    if (entry == Entry::LinkToNothing)
        return {path, error, QStringLiteral("to dowiązanie symboliczne, które prowadzi donikąd")};
    if (entry == Entry::InTheWay)
        return failed(path, error);

    removeProbeLeftovers(path);
    WriteProbe probe;
    probe.folder = path;
    QStringList made;
    for (const QString &newFolder : missing) {
        if (::mkdir(QFile::encodeName(newFolder).constData(), 0777) != 0) {
            probe = failed(newFolder, errno, true);
            break;
        }
        made.prepend(newFolder);
    }
    if (probe.ok()) {
        const QString deepest = made.isEmpty() ? path : made.first();
        if (const int fileError = tryFileIn(deepest))
            probe = failed(deepest, fileError);
    }
    for (const QString &newFolder : made)
        ::rmdir(QFile::encodeName(newFolder).constData());
    return probe;
}

int removeFile(const QString &path)
{
    return ::unlink(QFile::encodeName(path).constData()) == 0 ? 0 : errno;
}

int makeFolders(const QString &folder, const QString &base)
{
    if (base.isEmpty()) {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
        if (!error || QFileInfo(folder).isDir())
            return 0;
        return error.value();
    }
    const QString top = absoluteClean(base);
    const QString target = absoluteClean(folder);
    if (!isInOrBelow(top, target))
        return EINVAL;
    if (!QFileInfo(top).isDir())
        return ENOENT;
    // One folder at a time from the base down: were the base to go
    // meanwhile, the next one fails instead of making it again.
    QString path = top;
    for (const QString &name : target.mid(top.size()).split(u'/', Qt::SkipEmptyParts)) {
        path = QDir(path).filePath(name);
        if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
            continue;
        const int error = errno;
        if (error == EEXIST && QFileInfo(path).isDir())
            continue;
        return error == EEXIST ? ENOTDIR : error;
    }
    return 0;
}

} // namespace Platform
