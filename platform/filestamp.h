#pragma once

#include "fileidentity.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QString>

namespace Platform {

// How a file looked at one moment: which file, how large, and its times.
struct FileLook {
    FileIdentity id;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0; // of its status: no program can set it back
    bool operator==(const FileLook &) const = default;
};

// A file's content as a program last read or wrote it: a SHA-256 digest
// of those bytes, and how the file looked then.
//
// Whether another program changed the file since is decided by the bytes,
// not by how the file looks: a stick pulled and plugged in again gives the
// file a new inode, a copy of the same bytes put in its place a new time,
// and neither is a change; a change of the same size within a file
// system's time step (FAT keeps 2 s) leaves size and times alone, and is.
// Looking is enough only where it proves the bytes the same: the same file,
// size and times, with the stamp taken well after the file last changed.
// Otherwise the file is read again and its digest compared.
struct FileStamp {
    bool exists = false;
    FileLook look;
    // An unchanged look proves the bytes unchanged.
    bool lookProves = false;
    qint64 size = 0;   // of the bytes read or written
    QByteArray digest; // of those bytes; empty when they could not be read

    // Both stamps know the same content: both of no file, or of the same
    // bytes.
    bool sameContent(const FileStamp &other) const;
    // Both stamps saw the file look the same (or both saw none): a hint
    // that costs no read, for what may be done once more without harm,
    // never for whether a write may replace the file.
    bool sameLook(const FileStamp &other) const { return exists == other.exists && look == other.look; }
};

// Whether a look at a file taken at takenNs (nanoseconds since the epoch)
// proves its bytes unchanged as long as later looks are the same: it had
// last changed a time step of any file system before the look.
bool lookProvesContent(const FileLook &look, qint64 takenNs);

// A stamp begun before path is read: how it looks now. The bytes read after
// it are at least as new as the look, so a change made while (or after) they
// are read cannot pass for them. setContent() completes it with them.
FileStamp stampBeforeRead(const QString &path);
// A stamp begun just after bytes were written to path as its whole
// content; setContent() completes it with them. What path looks like then
// may already be another program's write: such a look never proves the
// bytes, and the next check reads them.
FileStamp stampAfterWrite(const QString &path);
void setContent(FileStamp &stamp, QByteArrayView bytes);

// The same for content read in blocks: made before the read, given every
// block in file order, asked for its stamp once the read is complete.
class ReadStamper
{
public:
    explicit ReadStamper(const QString &path);
    void add(QByteArrayView block);
    FileStamp stamp() const;

private:
    FileStamp m_stamp;
    QCryptographicHash m_digest{QCryptographicHash::Sha256};
    qint64 m_size = 0;
};

// Whether a write over path would drop what another program put there
// since stamp was taken: the file holds other bytes, or is there though it
// was not. One gone meanwhile holds nothing a write could lose; one that
// cannot be read any more (no regular file now) counts as changed.
bool changedSince(const QString &path, const FileStamp &stamp);

// For tests: stamps are taken as if the clock showed ns more, so that a
// file just written counts as one that last changed that long before.
void shiftStampClock(qint64 ns);

// What a save asks before it writes over such a file.
inline QString changedSinceReadQuestion(const QString &path)
{
    return QStringLiteral("Plik %1 został zmieniony, zastąpiony lub utworzony przez inny program od czasu jego "
                          "odczytania. Czy zapisać go mimo to?")
        .arg(path);
}

} // namespace Platform
