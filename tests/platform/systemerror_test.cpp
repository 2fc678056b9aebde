#include <folderwrites.h>
#include <safefile.h>
#include <systemerror.h>
#include <testsupport.h>

#include <QDir>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

using namespace Platform;

TEST(SystemError, ReasonsReadPolish)
{
    const struct {
        int errorNumber;
        const char *text;
    } cases[] = {
        {ENOSPC, "Brak miejsca na dysku"},
        {EACCES, "Brak uprawnień"},
        {ENOENT, "Nie ma takiego pliku ani katalogu"},
        {EROFS, "Nośnik jest tylko do odczytu"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(systemErrorText(c.errorNumber), QString::fromUtf8(c.text));
    // A number the table does not know still gives a text.
    EXPECT_FALSE(systemErrorText(ENOTSOCK).isEmpty());
}

// A write the system cuts short (here by a file-size limit, as a full disk
// does) reports the system's reason, not Qt's "Writing canceled by
// application", and leaves the old file.
TEST(SystemError, AFailedWholeFileWriteGivesTheSystemsReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plik.txt"));
    ASSERT_TRUE(writeWholeFile(path, "stary").ok());

    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const WriteResult written = writeWholeFile(path, QByteArray(100000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_FALSE(written.ok());
    EXPECT_TRUE(written.error.contains(QStringLiteral("Plik jest za duży"))) << written.error.toStdString();
    EXPECT_FALSE(written.error.contains(QStringLiteral("canceled")));
    EXPECT_EQ(readRegularFile(path, 100).bytes, QByteArray("stary"));
}

// What removable and network media report when they are pulled, hang or go
// away, and the rest a user can meet, each in Polish from the table, never
// the system's English; a number the table does not know still reads
// Polish.
TEST(SystemError, EveryReasonReadsPolish)
{
    const int known[] = {ENOTCONN,  ENOSYS,    EIO,          EROFS,       ESTALE,     ETIMEDOUT, EHOSTDOWN,
                         EHOSTUNREACH, ENETDOWN, ENETUNREACH, ENODEV,     ENXIO,      ENOMEDIUM, EMEDIUMTYPE,
                         ECONNRESET, ECONNREFUSED, ECONNABORTED, ENOTSUP, EOPNOTSUPP, EAGAIN,    EINTR,
                         ENOLCK,    ENOTEMPTY, EMLINK,       ETIME,       ECANCELED,  EBADF,     EFAULT,
                         EOVERFLOW, ESPIPE,    ENOEXEC,      E2BIG,       EPIPE,      ENOSPC,    EACCES};
    for (const int number : known) {
        const QString text = systemErrorText(number);
        EXPECT_FALSE(text.isEmpty()) << number;
        EXPECT_NE(text, QString::fromLocal8Bit(std::strerror(number))) << number;
        EXPECT_FALSE(text.startsWith(QStringLiteral("Błąd systemu nr"))) << number << " is not in the table";
    }
    EXPECT_EQ(systemErrorText(ENOTCONN), QStringLiteral("Połączenie z nośnikiem zostało przerwane"));
    EXPECT_EQ(systemErrorText(ENOSYS), QStringLiteral("Funkcja nie jest obsługiwana"));
    EXPECT_EQ(systemErrorText(4711), QStringLiteral("Błąd systemu nr 4711"));
    EXPECT_EQ(systemErrorText(-1), QStringLiteral("Błąd systemu nr -1"));
    EXPECT_EQ(systemErrorText(ENOTSOCK), QStringLiteral("Błąd systemu nr %1").arg(ENOTSOCK));
    // No number the system knows falls back to its English words.
    for (int number = 1; number <= EHWPOISON; ++number)
        EXPECT_NE(systemErrorText(number), QString::fromLocal8Bit(std::strerror(number))) << number;
}

// The reasons the file rules give, for a read and a write that fail, are
// the table's, never the system's English: a read of no name at all, of a
// missing file and of a folder, a write below a file and into a missing
// folder.
TEST(SystemError, FailedReadsAndWritesGiveTheTablesReasons)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plik"));
    ASSERT_TRUE(writeWholeFile(file, "x").ok());
    const struct {
        QString reason;
        QString expected;
    } cases[] = {
        {readRegularFile(QString(), 100).reason, systemErrorText(ENOENT)},
        {readRegularFile(dir.filePath(QStringLiteral("brak")), 100).reason, systemErrorText(ENOENT)},
        {writeWholeFile(file + QStringLiteral("/niżej"), "x").reason, systemErrorText(ENOTDIR)},
        {writeWholeFile(dir.filePath(QStringLiteral("brak/plik")), "x").reason, systemErrorText(ENOENT)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.reason, c.expected);
    EXPECT_FALSE(readRegularFile(dir.path(), 100).ok());
    EXPECT_FALSE(readRegularFile(QString(), 100).error.contains(QStringLiteral("no file")));
}

// Whether a file can be made in a folder is found by making one: a
// read-only mount passes every permission bit for root, and a path below a
// regular file is no folder at all.
TEST(SystemError, AFolderTellsWhyItTakesNoFile)
{
    const auto folderWriteFailure = [](const QString &folder) { return probeWritable(folder).reason; };
    QTemporaryDir dir;
    EXPECT_EQ(folderWriteFailure(dir.path()), QString());
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    ASSERT_TRUE(writeWholeFile(dir.filePath(QStringLiteral("plik")), "x").ok());
    EXPECT_EQ(folderWriteFailure(dir.filePath(QStringLiteral("plik/niżej"))),
              QStringLiteral("Część ścieżki nie jest katalogiem"));

    TestSupport::ReadOnlyFolder readOnly;
    if (!readOnly.ok())
        GTEST_SKIP() << "a read-only mount needs root";
    EXPECT_EQ(folderWriteFailure(readOnly.path()), QStringLiteral("Nośnik jest tylko do odczytu"));
}
