#pragma once

#include "fileidentity.h"

#include <QString>

namespace Platform {

// A file as a program last read or wrote it. Another program's write, a
// file put in its place (a save by rename gives a new inode), or a file
// that appeared where there was none all give another stamp, so a program
// can tell before a save that it would write over something it never read.
struct FileStamp {
    bool exists = false;
    FileIdentity id;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const FileStamp &) const = default;
};

// The stamp of what path leads to after links; a stamp that does not
// exist when it leads nowhere.
FileStamp stampOf(const QString &path);

} // namespace Platform
