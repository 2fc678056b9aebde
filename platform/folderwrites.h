#pragma once

#include <QString>

// Changes to folders whose failures must tell the system's reason: each
// returns the errno value of the call that failed, 0 when it worked.
namespace Platform {

// Whether folder can be made, with every missing folder above it, and take
// new files. Tried for real: a look at the permission bits is not enough,
// as root passes it on a read-only disc or mount, where only a real create
// fails, and only a real folder shows a name the file system refuses. An
// existing folder gets a uniquely named file, created and removed again; a
// missing one is made with the folders above it, a file is made in it, and
// all is removed again. What is in the way (a file, a link that leads
// nowhere) fails without a try.
//
// The walk up to the nearest existing folder never goes above base, when
// one is given (folder must lie in it): a base that is gone fails, so that
// nothing is tried where a pulled-out stick left its empty mount point.
//
// Probe files that a killed run left in the existing folder tried are
// removed first.
struct WriteProbe {
    QString folder; // where it failed: the existing folder tried, the folder that could not be made, or what is in the way
    int error = 0;
    QString reason;       // in the programs' Polish
    bool making = false;  // folder is one that could not be made
    bool ok() const { return error == 0 && reason.isEmpty(); }
};
WriteProbe probeWritable(const QString &folder, const QString &base = {});

// Removes a file or link (never a folder).
int removeFile(const QString &path);

// Makes folder and every missing folder above it; an existing one is fine.
// With a base, only folders below it are made: a base that is gone is never
// made again (ENOENT), and folder must lie in it.
int makeFolders(const QString &folder, const QString &base = {});

} // namespace Platform
