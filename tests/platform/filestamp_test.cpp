#include <filestamp.h>
#include <profilefile.h>
#include <safefile.h>
#include <testsupport.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using Platform::FileStamp;

namespace {

constexpr qint64 kSecond = 1'000'000'000;

const QByteArray kProject = "[WINDOW]\r\nCOLOR=clRed\r\n";

QDateTime modifiedTime(const QString &file)
{
    QFile opened(file);
    return opened.fileTime(QFileDevice::FileModificationTime);
}

void setModifiedTime(const QString &file, const QDateTime &time)
{
    QFile opened(file);
    ASSERT_TRUE(opened.open(QIODevice::ReadWrite));
    ASSERT_TRUE(opened.setFileTime(time, QFileDevice::FileModificationTime));
}

// Writes bytes into the file's own inode, leaving its modification time
// as it was: as a change within FAT's 2-second step looks.
void overwriteKeepingTime(const QString &file, const QByteArray &bytes)
{
    const QDateTime time = modifiedTime(file);
    QFile opened(file);
    ASSERT_TRUE(opened.open(QIODevice::ReadWrite | QIODevice::Truncate));
    ASSERT_EQ(opened.write(bytes), bytes.size());
    opened.close();
    setModifiedTime(file, time);
}

// Puts a new file of bytes in the place of file, with the old one's time.
void replaceByRename(const QString &file, const QByteArray &bytes)
{
    const QDateTime time = modifiedTime(file);
    const QString other = TestSupport::writeFile(file + QStringLiteral(".new"), bytes);
    setModifiedTime(other, time);
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(other, file));
}

// The same count of bytes, one letter other.
QByteArray oneLetterOther(QByteArray bytes)
{
    bytes[bytes.size() - 3] = bytes[bytes.size() - 3] == 'd' ? 'e' : 'd';
    return bytes;
}

// Stamps taken as a program takes them: by reading the file (just after it
// changed, or long after, when a look alone may prove it unchanged) or by
// writing it.
struct Stamping {
    const char *name;
    std::function<FileStamp(const QString &file)> take;
};

FileStamp readByAProfile(const QString &file)
{
    return Platform::ProfileFile(file).stamp();
}

FileStamp readInBlocks(const QString &file)
{
    Platform::ReadStamper stamper(file);
    const auto feed = [&stamper](QByteArrayView block) {
        stamper.add(block);
        return true;
    };
    EXPECT_TRUE(Platform::readRegularFileInBlocks(file, 1024, feed).ok());
    return stamper.stamp();
}

FileStamp writtenByAProfile(const QString &file)
{
    Platform::ProfileFile profile(file);
    profile.writeString(QStringLiteral("WINDOW"), QStringLiteral("COLOR"), QStringLiteral("clRed"));
    profile.writeString(QStringLiteral("WINDOW"), QStringLiteral("TITLE"), QStringLiteral("Gry"));
    EXPECT_TRUE(profile.flush());
    return profile.stamp();
}

FileStamp readLongAfterItsLastChange(const QString &file)
{
    Platform::shiftStampClock(60 * kSecond);
    const FileStamp stamp = readByAProfile(file);
    Platform::shiftStampClock(0);
    EXPECT_TRUE(stamp.lookProves);
    return stamp;
}

const Stamping stampings[] = {
    {"read by a profile just after it changed", readByAProfile},
    {"read in blocks", readInBlocks},
    {"read long after its last change", readLongAfterItsLastChange},
    {"written by a profile", writtenByAProfile},
};

} // namespace

// Whether another program changed a file since a program read or wrote
// it is told by its bytes, however it was stamped: a new inode or time
// with the same bytes is no change (a stick pulled and plugged in again, a
// copy put in place), other bytes of the same size and time are one (a
// change within FAT's time step).
TEST(FileStamp, ChangedSinceDecidesByTheBytes)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("MENU.KLV");
    const auto bytes = [&] { return TestSupport::readFile(file); };
    const struct {
        const char *name;
        std::function<void()> change; // none leaves the file alone
        bool changed;
    } rows[] = {
        {"looked at again", {}, false},
        {"grown", [&] { TestSupport::writeFile(file, bytes() + "[NAMES]\r\n"); }, true},
        {"one letter other, same size and time", [&] { overwriteKeepingTime(file, oneLetterOther(bytes())); }, true},
        {"the same bytes written again, later time",
         [&] {
             TestSupport::writeFile(file, bytes());
             setModifiedTime(file, QDateTime::currentDateTime().addSecs(5));
         },
         false},
        {"the same bytes put in its place", [&] { replaceByRename(file, bytes()); }, false},
        {"other bytes of its size and time put in its place",
         [&] { replaceByRename(file, oneLetterOther(bytes())); }, true},
        {"removed", [&] { QFile::remove(file); }, false},
        {"a FIFO in its place",
         [&] {
             QFile::remove(file);
             ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
         },
         true},
    };
    for (const Stamping &stamping : stampings) {
        for (const auto &row : rows) {
            SCOPED_TRACE(std::string(stamping.name) + ", " + row.name);
            QFile::remove(file);
            TestSupport::writeFile(file, kProject);
            const FileStamp stamp = stamping.take(file);
            ASSERT_TRUE(stamp.exists);
            ASSERT_EQ(stamp.size, bytes().size());
            if (row.change)
                row.change();
            EXPECT_EQ(Platform::changedSince(file, stamp), row.changed);
        }
    }

    // A name that led nowhere and now leads to a file.
    const QString missing = dir.filePath("BRAK.KLV");
    const FileStamp none = readByAProfile(missing);
    EXPECT_FALSE(none.exists);
    EXPECT_FALSE(Platform::changedSince(missing, none));
    TestSupport::writeFile(missing, "");
    EXPECT_TRUE(Platform::changedSince(missing, none));
}

// A stamp begun before a read knows the bytes read, whenever another
// program wrote: before them, they are what the program has; after them,
// its write is seen.
TEST(FileStamp, KnowsTheBytesReadWhoeverWroteBetween)
{
    QTemporaryDir dir;
    const QString file = TestSupport::writeFile(dir.filePath("GRY.RV3"), kProject);
    for (const bool writtenBeforeTheRead : {true, false}) {
        SCOPED_TRACE(writtenBeforeTheRead ? "written before the read" : "written after the read");
        TestSupport::writeFile(file, kProject);
        FileStamp stamp = Platform::stampBeforeRead(file);
        if (writtenBeforeTheRead)
            overwriteKeepingTime(file, oneLetterOther(kProject));
        Platform::setContent(stamp, TestSupport::readFile(file));
        if (!writtenBeforeTheRead)
            overwriteKeepingTime(file, oneLetterOther(kProject));
        EXPECT_EQ(Platform::changedSince(file, stamp), !writtenBeforeTheRead);
    }
}

// A look proves the bytes only when the file had last changed a time step
// of any file system before it (FAT's 2 s, rounded either way), and not
// when the file's times lie ahead of the clock.
TEST(FileStamp, ALookProvesTheBytesOnlyWellAfterTheLastChange)
{
    const qint64 taken = 1'700'000'000 * kSecond;
    const struct {
        const char *name;
        qint64 modifiedBefore;
        qint64 changedBefore;
        bool proves;
    } rows[] = {
        {"a minute after", 60 * kSecond, 60 * kSecond, true},
        {"three seconds after", 3 * kSecond, 3 * kSecond, true},
        {"within FAT's step", 2 * kSecond, 60 * kSecond, false},
        {"its status changed just before", 60 * kSecond, kSecond / 2, false},
        {"times ahead of the clock", -5 * kSecond, -5 * kSecond, false},
    };
    for (const auto &row : rows) {
        Platform::FileLook look;
        look.modifiedNs = taken - row.modifiedBefore;
        look.changedNs = taken - row.changedBefore;
        EXPECT_EQ(Platform::lookProvesContent(look, taken), row.proves) << row.name;
    }
}
