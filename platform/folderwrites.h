#pragma once

#include <QString>

// Changes to folders whose failures must tell the system's reason: each
// returns the errno value of the call that failed, 0 when it worked.
namespace Platform {

// Whether files can be made in a folder that may not exist yet: a uniquely
// named file is created and removed again in the nearest existing folder at
// or above it, the one that would have to take the new folders. A look at
// the permission bits is not enough: root passes it on a read-only disc or
// mount, where only a real create fails.
struct WriteProbe {
    QString folder; // the existing folder tried (or the file in the way)
    int error = 0;
    QString reason; // error in the programs' Polish
    bool ok() const { return error == 0; }
};
WriteProbe probeWritable(const QString &folder);

// Removes a file or link (never a folder).
int removeFile(const QString &path);

// Makes folder and every missing folder above it; an existing one is fine.
int makeFolders(const QString &folder);

} // namespace Platform
