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

// Whether a write over path would drop what another program put there
// since stamp was taken: the file was changed or replaced, or is there
// though it was not. One gone meanwhile holds nothing a write could lose.
bool changedSince(const QString &path, const FileStamp &stamp);

// What a save asks before it writes over such a file.
inline QString changedSinceReadQuestion(const QString &path)
{
    return QStringLiteral("Plik %1 został zmieniony, zastąpiony lub utworzony przez inny program od czasu jego "
                          "odczytania. Czy zapisać go mimo to?")
        .arg(path);
}

} // namespace Platform
