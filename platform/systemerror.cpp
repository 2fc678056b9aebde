#include "systemerror.h"

#include "systemreasons.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace Platform {

QString systemErrorText(int errorNumber)
{
    return QString::fromStdString(systemReason(errorNumber));
}

QString folderWriteFailure(const QString &folder)
{
    // Only making a file tells: the permission bits do not know a
    // read-only mount, and root passes them all.
    QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".kalvora-XXXXXX")));
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0)
        return systemErrorText(errno);
    ::unlink(probe.constData());
    ::close(fd);
    return {};
}

} // namespace Platform
