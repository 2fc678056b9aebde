/*
 * Writes pictures as uncompressed one-bit BMP masks and puts such a mask in place of an existing
 * file. write builds the whole file in memory: the headers, a two-entry palette and the rows
 * stored bottom-up, each padded to four bytes. convertFile writes the new bytes into a temporary
 * file reserved in the same folder. It then renames the original to a .OLD backup and renames the
 * temporary file to the original's name, putting the original back if that second rename fails.
 * The result carries the backup name and, on failure, the message to show.
 */
#include "propertyeditors/onebitmask.h"

#include "propertyeditors/editormessages.h"

#include <shaper/maskbitmap.h>

#include <paths.h>
#include <safefile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>

namespace {

constexpr int fileHeaderSize = 14;
constexpr int infoHeaderSize = 40;
constexpr int paletteSize = 8;
// 14 + 40 + 8 = 62: the two palette entries of four bytes each follow the headers directly, and
// the pixels start right after them.
constexpr int pixelsOffset = fileHeaderSize + infoHeaderSize + paletteSize;

void putU16(QByteArray &bytes, int offset, quint16 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

void putU32(QByteArray &bytes, int offset, quint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

qsizetype rowStride(int width)
{
    // Bits are rounded up to whole 32-bit words. For example, width 33 gives (33+31)/32 = 2 words,
    // which is 8 bytes; width 32 gives 4 bytes; width 0 gives 0.
    return qsizetype((width + 31) / 32) * 4;
}

void writeHeaders(QByteArray &bytes, int width, int height, quint32 imageSize)
{
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The file size is the size of the whole array, which write allocated as pixelsOffset +
    // imageSize before calling here.
    putU32(bytes, 2, quint32(bytes.size()));
    putU32(bytes, 10, pixelsOffset);
    putU32(bytes, 14, infoHeaderSize);
    putU32(bytes, 18, quint32(width));
    putU32(bytes, 22, quint32(height)); // positive: the first stored row is the bottom one
    putU16(bytes, 26, 1);               // planes
    putU16(bytes, 28, 1);               // bits per pixel
    putU32(bytes, 30, 0);               // no compression
    putU32(bytes, 34, imageSize);
    // The resolution fields at 38 and 42 stay zero.
    putU32(bytes, 46, 2); // colours used
    putU32(bytes, 50, 2); // colours important
    // Palette: 0 black (the window), 1 white (cut away).
    const int white = fileHeaderSize + infoHeaderSize + 4;
    for (int i = 0; i < 3; ++i)
        bytes[white + i] = char(0xFF);
}

bool renameNoReplace(const QString &from, const QString &to)
{
    // QFile::rename never replaces an existing target.
    return QFile::rename(from, to);
}

// A fresh name beside file for the new mask; empty when the folder takes
// no files.
QString reserveTemporaryBeside(const QString &file)
{
    const QFileInfo info(file);
    // The reserved file is hidden by the leading dot and sits in the target's folder, so the final
    // rename stays within one file system.
    QTemporaryFile reserve(info.dir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".XXXXXX")));
    // The file has to outlive this QTemporaryFile; convertFile either removes it or renames it
    // over the original.
    reserve.setAutoRemove(false);
    if (!reserve.open())
        return {};
    return reserve.fileName();
}

} // namespace

namespace OneBitMask {

bool isOneBitBitmap(QByteArrayView bytes)
{
    return readMaskHeader(bytes).has_value();
}

QByteArray write(const QImage &picture)
{
    // A null picture gives an empty array, and convertFile counts that as a failed write.
    if (picture.isNull())
        return {};
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    const int width = pixels.width();
    const int height = pixels.height();
    const qsizetype stride = rowStride(width);
    const quint32 imageSize = quint32(stride * height);
    QByteArray bytes(pixelsOffset + qsizetype(imageSize), '\0');
    writeHeaders(bytes, width, height, imageSize);

    // The bottom-left pixel sets the colour that is cut away. Every pixel with exactly that ARGB
    // value, alpha included, becomes bit 1 (white), and all other pixels stay 0.
    const QRgb cutAway = pixels.pixel(0, height - 1);
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        // A positive height stores rows bottom-up, so picture row y goes to stored row height-1-y,
        // and row 0 is written last.
        char *row = bytes.data() + pixelsOffset + (height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            if (line[x] == cutAway)
                row[x / 8] = char(uchar(row[x / 8]) | (0x80 >> (x % 8)));
        }
    }
    return bytes;
}

QString backupName(const QString &file)
{
    const QFileInfo info(file);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last extension is replaced: "tlo.bmp" becomes "tlo.OLD" and "a.b.bmp" becomes
    // "a.b.OLD". A name with no dot, or with its only dot at the start, keeps its whole name, so
    // ".mask" becomes ".mask.OLD".
    const QString backup = (dot > 0 ? name.left(dot) : name) + QStringLiteral(".OLD");
    return info.dir().filePath(backup);
}

Conversion convertFile(const QString &file, const QImage &picture, const Renamer &renameGiven)
{
    // A renamer given by the caller replaces the default one.
    const Renamer rename = renameGiven ? renameGiven : Renamer(renameNoReplace);
    Conversion result;
    result.backup = backupName(file);
    const QFileInfo backupInfo(result.backup);
    // Names on a CD match in any letter case: "tlo.old" is taken as well.
    if (!Platform::findEntryCaseInsensitive(backupInfo.absolutePath(), backupInfo.fileName()).isEmpty()) {
        result.error = EditorMessages::maskBackupExists(result.backup);
        return result;
    }
    const QByteArray mask = write(picture);
    const QString temporary = reserveTemporaryBeside(file);
    // An empty mask means the picture was null; an empty name means no file could be reserved in
    // the folder.
    if (mask.isEmpty() || temporary.isEmpty()) {
        result.error = EditorMessages::maskConversionFailed(file, EditorMessages::cannotWriteBeside(file));
        return result;
    }
    if (const Platform::WriteResult written = Platform::writeWholeFile(temporary, mask); !written.ok()) {
        // A failed write must not leave its partial file beside the original.
        QFile::remove(temporary);
        result.error = EditorMessages::maskConversionFailed(file, written.error);
        return result;
    }
    // The mask takes the place of the original, with its permissions.
    QFile::setPermissions(temporary, QFileInfo(file).permissions());
    // The backup name was found free just above, and the default renamer never replaces an
    // existing file.
    if (!rename(file, result.backup)) {
        QFile::remove(temporary);
        result.error = EditorMessages::maskConversionFailed(file, EditorMessages::cannotRename(file, result.backup));
        return result;
    }
    if (!rename(temporary, file)) {
        // The original goes back under its name; only then is the new mask dropped.
        if (!rename(result.backup, file)) {
            // If the original cannot be put back, the message tells where it now lies.
            result.error = EditorMessages::originalKeptAs(file, result.backup);
            return result;
        }
        QFile::remove(temporary);
        result.error = EditorMessages::maskConversionFailed(file, EditorMessages::cannotRename(temporary, file));
        return result;
    }
    // On success the error stays empty and the backup holds the original.
    return result;
}

} // namespace OneBitMask
